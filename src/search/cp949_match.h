#pragma once

#include "search/text_match.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fif {

// The search text in code page 949, for the files saved on Korean Windows. It matches
// where its bytes occur at the start of a character, with the case of its ASCII letters
// ignored; the second byte of a two-byte character is compared exactly, even when it is
// an ASCII letter, so that one Hangul syllable never matches another.
class Cp949Pattern {
public:
    // The pattern for a UTF-8 search text, built once per search. Nothing when the text
    // is ASCII only (the bytes are the same in both code pages, so the text as typed
    // finds them already), holds a character that CP949 lacks, or can never match.
    static std::optional<Cp949Pattern> For(std::string_view searchText);

    std::size_t Size() const { return folded_.Size(); }

    // Offset of the first occurrence in `text` at or after `from` that begins a character,
    // or npos. `from` must begin a character; so does every line start, since CR and LF
    // are never the second byte of one. As with FoldedPattern, `text` may span lines.
    std::size_t Find(std::string_view text, std::size_t from = 0) const;

private:
    explicit Cp949Pattern(std::string_view bytes);
    bool TrailBytesEqual(const char* at) const;

    FoldedPattern folded_;  // finds the candidates, every ASCII letter byte folded
    std::vector<std::pair<std::size_t, char>> letterTrails_;  // offset, byte: compared exactly
};

// Feeds a file's content chunk by chunk, like StreamMatcher, and tells whether a line of
// it holds the search text as UTF-8 or, at a character start, as a Cp949Pattern. A
// character may be cut between two chunks; the matcher carries the few bytes it needs
// from one chunk to the next. Both texts hold a byte above 0x7F, so a chunk of ASCII
// only (most source files are) is passed over after one quick look.
class Utf8OrCp949StreamMatcher {
public:
    Utf8OrCp949StreamMatcher(const FoldedPattern& utf8, const Cp949Pattern& cp949);

    // Takes the next chunk. Returns true once the rest need not be read: a match was
    // found or the content ended at a NUL.
    bool Feed(std::string_view chunk);

    bool Found() const { return found_; }

private:
    bool Holds(std::string_view text, std::size_t cp949From) const;

    const FoldedPattern& utf8_;
    const Cp949Pattern& cp949_;
    const std::size_t keep_;  // the longer pattern's size - 1
    // The end of the content so far, from a CP949 character start on, holding every
    // position where an occurrence that ends in a later chunk may begin.
    std::string carry_;
    bool found_ = false;
    bool ended_ = false;
};

}  // namespace fif
