#pragma once

#include "search/text_match.h"
#include "text/utf8.h"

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
// it holds a non-ASCII search text in the line's own encoding: a line that is valid UTF-8
// (see text/utf8.h) is searched for the text as UTF-8, any other line for its Cp949Pattern
// (none when CP949 lacks a character of the text: such a line never holds it). So the
// bytes of one encoding that lie across the characters of the other are no hit.
//
// A line, a character or an occurrence may be cut between two chunks: the matcher carries
// the few bytes it needs, and an occurrence in a line not yet known to be valid or not
// waits for the line's end. A chunk of ASCII only (most source files are) is passed over
// after one quick look when nothing waits, since both forms hold a byte above 0x7F.
class Utf8OrCp949StreamMatcher {
public:
    // `utf8` is the text as typed, valid UTF-8 with a byte above 0x7F; `cp949` may be null.
    Utf8OrCp949StreamMatcher(const FoldedPattern& utf8, const Cp949Pattern* cp949);

    // Takes the next chunk. Returns true once the rest need not be read: a match was
    // found or the content ended at a NUL.
    bool Feed(std::string_view chunk);

    // Whether a line holds the text, the last line taken as ended: ask once the content
    // has ended (Feed returned true, or the file has no more bytes).
    bool Found() const { return found_ || open_.Holds(); }

private:
    // What is known of the line that the content so far leaves open.
    struct OpenLine {
        Utf8Check utf8;
        bool utf8Hit = false;   // the UTF-8 form occurs in it
        bool cp949Hit = false;  // the CP949 form occurs in it at a character start
        bool Holds() const { return utf8.Valid() ? utf8Hit : cp949Hit; }  // were it to end here
        bool Waits() const { return utf8Hit || cp949Hit || utf8.Holds(); }
    };

    std::size_t FindUtf8(std::string_view text, std::size_t from) const;
    std::size_t FindCp949(std::string_view text, std::size_t from) const;
    std::size_t TakeSeam(std::string_view content);
    void Scan(std::string_view content, std::size_t cp949Start);
    void TakeOpenLinePart(std::string_view part, std::size_t cp949From);
    void KeepCarry(std::string_view content, std::size_t cp949Start);

    const FoldedPattern& utf8_;
    const Cp949Pattern* const cp949_;
    const std::size_t keep_;  // the longer pattern's size - 1
    // The end of the content so far, from a CP949 character start on, holding every
    // position where an occurrence that ends in a later chunk may begin.
    std::string carry_;
    OpenLine open_;
    bool found_ = false;
    bool ended_ = false;
};

}  // namespace fif
