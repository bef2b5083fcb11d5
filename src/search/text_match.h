#pragma once

#include "text/text_rules.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fif {

// A literal search text, compared with ASCII case folded.
class FoldedPattern {
public:
    explicit FoldedPattern(std::string_view text);

    // True when the text can never occur in a line: it is empty, or holds a line end or a
    // NUL, which no line does.
    bool MatchesNothing() const { return never_; }
    std::size_t Size() const { return folded_.size(); }

    // Offset of the first occurrence in `haystack`, or npos. The haystack may span several
    // lines: since the pattern holds no line end, no occurrence can cross one.
    std::size_t Find(std::string_view haystack) const;

private:
    std::string folded_;  // lower-cased
    bool never_;
};

// Feeds a file's content chunk by chunk and tells whether a line of it holds the pattern,
// exactly as testing each line of the whole content would, with bounded memory.
class StreamMatcher {
public:
    explicit StreamMatcher(const FoldedPattern& pattern);

    // Takes the next chunk. Returns true once the rest of the content need not be read:
    // a match was found or the content ended at a NUL.
    bool Feed(std::string_view chunk);

    bool Found() const { return found_; }

private:
    const FoldedPattern& pattern_;
    std::string tail_;  // the last Size()-1 bytes seen, where a match may begin
    bool found_ = false;
    bool ended_ = false;
};

}  // namespace fif
