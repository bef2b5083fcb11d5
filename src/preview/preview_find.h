#pragma once

#include "search/text_match.h"

#include <cstddef>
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

}  // namespace fif
