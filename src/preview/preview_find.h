#pragma once

#include "preview/preview_rows.h"
#include "search/text_match.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace fif {

// The first occurrence of `pattern` in `text` at or after `from` that begins a character
// of the system code page; occurrences that begin on a trail byte of a multi-byte
// character are passed over. `from` must begin a character. Returns npos when there is
// none. `text` may hold many lines: the pattern holds no line end, so no occurrence
// crosses one.
std::size_t FindAtCharacterStart(const FoldedPattern& pattern, std::string_view text, std::size_t from);

// The last occurrence of `pattern` that lies wholly before `before` (clamped to the text's
// size) and begins a character, for finding backwards; npos when there is none. Of
// overlapping occurrences the later one counts. Looks back a block of lines at a time, so
// that the cost follows the distance to the occurrence, not the length of the text.
std::size_t FindLastAtCharacterStart(const FoldedPattern& pattern, std::string_view text, std::size_t before);

// The viewer's text as a find walks it: its bytes, its rows and the file's lines they make.
struct TFindText {
    std::string_view text;
    const TViewerRowMap& rows;
    const TRowPositions& positions;
    long lines;  // the file's lines
};

// A match as positions of the viewer's text: [start, end). A match within a long line may
// run across the line end between two of its rows.
struct TTextRange {
    long start;
    long end;
};

// The first occurrence of `pattern` at or after column `column` of `line`, searching
// forward to the end of the text.
std::optional<TTextRange> FindForward(const FoldedPattern& pattern, const TFindText& in, long line, long column);
// The last occurrence of `pattern` that ends at or before column `before` of `line` (the
// whole line when `before` is negative), searching back to the start of the text.
std::optional<TTextRange> FindBackward(const FoldedPattern& pattern, const TFindText& in, long line, long before);

}  // namespace fif
