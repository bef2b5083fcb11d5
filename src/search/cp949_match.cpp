#include "search/cp949_match.h"

#include "platform/cp949.h"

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
    bool ascii = true;
    for (const char c : searchText) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::nullopt;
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

bool Cp949StreamMatcher::Feed(std::string_view chunk) {
    if (found_ || ended_) return true;
    const std::string_view content = ContentBeforeNul(chunk);
    ended_ = content.size() < chunk.size();
    const std::size_t keep = pattern_.Size() - 1;  // at least 1: no CP949 pattern is one byte

    std::size_t start = 0;  // the first character start in `content`
    if (!carry_.empty()) {
        // Occurrences that begin in the carried bytes end within `keep` bytes of this chunk.
        std::string seam = carry_;
        seam.append(content.substr(0, keep));
        if (pattern_.Find(seam) != std::string_view::npos) return found_ = true;
        std::size_t walk = 0;
        while (walk < carry_.size()) walk += cp949::CharLength(seam, walk);
        start = walk - carry_.size();  // 1 when the carry ends with a lead byte whose trail byte is here
    }
    if (start < content.size() && pattern_.Find(content, start) != std::string_view::npos) return found_ = true;

    if (content.size() >= start + keep) {
        carry_.assign(content.substr(StartAtOrBefore(content, content.size() - keep, start)));
    } else {
        // A short chunk: the carry grows by it, still from a character start.
        std::string joined = carry_;
        joined.append(content);
        const std::size_t from = joined.size() > keep ? StartAtOrBefore(joined, joined.size() - keep, 0) : 0;
        carry_ = joined.substr(from);
    }
    return ended_;
}

}  // namespace fif
