#include "search/cp949_match.h"

#include "platform/cp949.h"

#include <algorithm>

namespace fif {
namespace {

bool BeginsCharacterAt(std::string_view text, std::size_t pos) {
    return cp949::BeginsCharacter(static_cast<unsigned char>(text[pos]));
}

// The nearest position at or before `pos` (and not before `floor`, a character start)
// where a character surely begins: a byte that cannot be a second byte, or `floor`.
std::size_t SureStartAtOrBefore(std::string_view text, std::size_t pos, std::size_t floor) {
    while (pos > floor && !BeginsCharacterAt(text, pos)) --pos;
    return pos;
}

// The last character start at or before `pos`; `floor` <= `pos` is a character start.
std::size_t StartAtOrBefore(std::string_view text, std::size_t pos, std::size_t floor) {
    std::size_t start = SureStartAtOrBefore(text, pos, floor);
    for (std::size_t next = start; next <= pos; next += cp949::CharLength(text, next)) start = next;
    return start;
}

}  // namespace

std::optional<Cp949Pattern> Cp949Pattern::For(std::string_view searchText) {
    if (IsAscii(searchText)) return std::nullopt;
    std::optional<std::string> bytes = cp949::FromUtf8(searchText);
    if (!bytes) return std::nullopt;
    Cp949Pattern pattern(*bytes);
    if (pattern.folded_.MatchesNothing()) return std::nullopt;
    return pattern;
}

Cp949Pattern::Cp949Pattern(std::string_view bytes) : folded_(bytes) {
    for (std::size_t pos = 0; pos < bytes.size(); pos += cp949::CharLength(bytes, pos)) {
        const char trail = cp949::CharLength(bytes, pos) == 2 ? bytes[pos + 1] : '\0';
        if (AsciiLower(trail) != AsciiUpper(trail)) letterTrails_.emplace_back(pos + 1, trail);
    }
}

bool Cp949Pattern::TrailBytesEqual(const char* at) const {
    for (const auto& [offset, byte] : letterTrails_)
        if (at[offset] != byte) return false;
    return true;
}

// The folded search finds candidates fast; only at a candidate is the character
// structure read. `walk` always stands on a character start at or before the next
// candidate, so each byte is stepped over at most once backwards and once forwards.
std::size_t Cp949Pattern::Find(std::string_view text, std::size_t from) const {
    std::size_t walk = from;
    for (std::size_t pos = from; pos < text.size();) {
        const std::size_t hit = folded_.Find(text.substr(pos));
        if (hit == std::string_view::npos) return std::string_view::npos;
        const std::size_t candidate = pos + hit;
        if (TrailBytesEqual(text.data() + candidate)) {
            walk = SureStartAtOrBefore(text, candidate, walk);
            while (walk < candidate) walk += cp949::CharLength(text, walk);
            if (walk == candidate) return candidate;
        }
        pos = candidate + 1;
    }
    return std::string_view::npos;
}

Utf8OrCp949StreamMatcher::Utf8OrCp949StreamMatcher(const FoldedPattern& utf8, const Cp949Pattern& cp949)
    : utf8_(utf8), cp949_(cp949), keep_(std::max(utf8.Size(), cp949.Size()) - 1) {}

bool Utf8OrCp949StreamMatcher::Holds(std::string_view text, std::size_t cp949From) const {
    return utf8_.Find(text) != std::string_view::npos ||
           (cp949From < text.size() && cp949_.Find(text, cp949From) != std::string_view::npos);
}

bool Utf8OrCp949StreamMatcher::Feed(std::string_view chunk) {
    if (found_ || ended_) return true;
    const std::string_view content = ContentBeforeNul(chunk);
    ended_ = content.size() < chunk.size();

    std::size_t start = 0;  // the first CP949 character start in `content`
    if (!carry_.empty()) {
        // Occurrences that begin in the carried bytes end within `keep_` bytes of this chunk.
        std::string seam = carry_;
        seam.append(content.substr(0, keep_));
        if (Holds(seam, 0)) return found_ = true;
        std::size_t walk = 0;
        while (walk < carry_.size()) walk += cp949::CharLength(seam, walk);
        start = walk - carry_.size();  // 1 when the carry ends with a lead byte whose trail byte is here
    }
    if (!IsAscii(content) && Holds(content, start)) return found_ = true;

    if (content.size() >= start + keep_) {
        carry_.assign(content.substr(StartAtOrBefore(content, content.size() - keep_, start)));
    } else {
        // A short chunk: the carry grows by it, still from a character start.
        std::string joined = carry_;
        joined.append(content);
        const std::size_t from = joined.size() > keep_ ? StartAtOrBefore(joined, joined.size() - keep_, 0) : 0;
        carry_ = joined.substr(from);
    }
    return ended_;
}

}  // namespace fif
