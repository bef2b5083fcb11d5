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

}  // namespace fif
