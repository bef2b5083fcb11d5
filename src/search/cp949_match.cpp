#include "search/cp949_match.h"

#include "platform/cp949.h"

#include <algorithm>
#include <cstring>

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

// Where the line that holds text[pos] ends: at the next CR or LF, or at the text's end.
// Looks for a CR only up to the next LF, so that a file of LF lines is not searched to its
// end for a CR at every line.
std::size_t LineEndAt(std::string_view text, std::size_t pos) {
    const char* const data = text.data();
    const void* lf = std::memchr(data + pos, '\n', text.size() - pos);
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : text.size();
    const void* cr = std::memchr(data + pos, '\r', end - pos);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : end;
}

// Where the line that position `pos` lies in begins, not before `floor`, a line start.
std::size_t LineStartAt(std::string_view text, std::size_t pos, std::size_t floor) {
    while (pos > floor && text[pos - 1] != '\n' && text[pos - 1] != '\r') --pos;
    return pos;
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

Utf8OrCp949StreamMatcher::Utf8OrCp949StreamMatcher(const FoldedPattern& utf8, const Cp949Pattern* cp949)
    : utf8_(utf8),
      cp949_(cp949),
      keep_(std::max<std::size_t>({utf8.Size(), cp949 ? cp949->Size() : 0, 1}) - 1) {}

std::size_t Utf8OrCp949StreamMatcher::FindUtf8(std::string_view text, std::size_t from) const {
    const std::size_t at = utf8_.Find(text.substr(from));
    return at == std::string_view::npos ? at : from + at;
}

std::size_t Utf8OrCp949StreamMatcher::FindCp949(std::string_view text, std::size_t from) const {
    return cp949_ && from < text.size() ? cp949_->Find(text, from) : std::string_view::npos;
}

bool Utf8OrCp949StreamMatcher::Feed(std::string_view chunk) {
    if (found_ || ended_) return true;
    if (utf8_.MatchesNothing()) {
        ended_ = true;  // nothing can match, so nothing more needs reading
        return true;
    }
    const std::string_view content = ContentBeforeNul(chunk);
    ended_ = content.size() < chunk.size();
    if (!content.empty()) {
        const std::size_t cp949Start = carry_.empty() ? 0 : TakeSeam(content);
        if (!open_.Waits() && IsAscii(content)) {
            // Neither form lies in it and all its bytes are valid: only a line end counts.
            if (open_.utf8.Broken() && LineEndAt(content, 0) < content.size()) open_ = {};
        } else {
            Scan(content, cp949Start);
        }
        if (!found_) KeepCarry(content, cp949Start);
    }
    if (ended_) found_ = Found();  // the NUL ends the last line
    return found_ || ended_;
}

// Occurrences that begin in the carried bytes and end in `content`, which lie in the line
// left open, since no occurrence holds a line end. Returns the first CP949 character start
// in `content`: 1 when the carry ends with a lead byte whose second byte is here.
std::size_t Utf8OrCp949StreamMatcher::TakeSeam(std::string_view content) {
    std::string seam = carry_;
    seam.append(content.substr(0, keep_));
    // An occurrence that begins within its size - 1 of the carry's end goes on past it.
    const std::size_t utf8From = carry_.size() - std::min(carry_.size(), utf8_.Size() - 1);
    if (FindUtf8(seam, utf8From) < carry_.size()) open_.utf8Hit = true;
    const std::size_t cp949From = cp949_ ? carry_.size() - std::min(carry_.size(), cp949_->Size() - 1) : 0;
    std::size_t walk = 0;  // the carry begins a character
    while (walk < cp949From) walk += cp949::CharLength(seam, walk);
    if (walk < carry_.size() && FindCp949(seam, walk) < carry_.size()) open_.cp949Hit = true;
    while (walk < carry_.size()) walk += cp949::CharLength(seam, walk);
    return walk - carry_.size();
}

// Finds each form in the whole chunk and judges only the lines that hold one: the open
// line's part first, then each later line with an occurrence, and last what the final
// line holds so far. Each byte is looked at a bounded number of times.
void Utf8OrCp949StreamMatcher::Scan(std::string_view content, std::size_t cp949Start) {
    const std::size_t size = content.size();
    const std::size_t firstEnd = LineEndAt(content, 0);
    TakeOpenLinePart(content.substr(0, firstEnd), cp949Start);
    if (found_ || firstEnd == size) return;
    if (open_.Holds()) {
        found_ = true;
        return;
    }
    open_ = {};

    std::size_t from = firstEnd + 1;  // a line start, hence a CP949 character start
    std::size_t utf8 = FindUtf8(content, from);
    std::size_t cp949 = FindCp949(content, from);
    for (;;) {
        const std::size_t hit = std::min(utf8, cp949);
        if (hit == std::string_view::npos) break;
        const std::size_t end = LineEndAt(content, hit);
        if (end == size) break;  // the last line, which may go on in the next chunk
        const std::size_t start = LineStartAt(content, hit, from);
        const bool valid = IsValidUtf8(content.substr(start, end - start));
        if (valid ? utf8 < end : cp949 < end) {
            found_ = true;
            return;
        }
        from = end + 1;
        if (utf8 < from) utf8 = FindUtf8(content, from);
        if (cp949 < from) cp949 = FindCp949(content, from);
    }
    TakeOpenLinePart(content.substr(LineStartAt(content, size, from)), 0);
}

// The next bytes of the open line, the first CP949 character starting at `cp949From`.
void Utf8OrCp949StreamMatcher::TakeOpenLinePart(std::string_view part, std::size_t cp949From) {
    if (!open_.utf8Hit && !open_.utf8.Broken()) open_.utf8Hit = FindUtf8(part, 0) != std::string_view::npos;
    if (!open_.cp949Hit) open_.cp949Hit = FindCp949(part, cp949From) != std::string_view::npos;
    open_.utf8.Feed(part);
    if (open_.utf8.Broken() && open_.cp949Hit) found_ = true;
}

void Utf8OrCp949StreamMatcher::KeepCarry(std::string_view content, std::size_t cp949Start) {
    if (content.size() >= cp949Start + keep_) {
        carry_.assign(content.substr(StartAtOrBefore(content, content.size() - keep_, cp949Start)));
    } else {
        // A short chunk: the carry grows by it, still from a character start.
        std::string joined = carry_;
        joined.append(content);
        const std::size_t from = joined.size() > keep_ ? StartAtOrBefore(joined, joined.size() - keep_, 0) : 0;
        carry_ = joined.substr(from);
    }
}

}  // namespace fif
