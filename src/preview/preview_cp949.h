#pragma once

#include "text/utf8.h"

#include <optional>
#include <string>
#include <string_view>

namespace fif {

// Korean files saved on Windows hold code page 949. The viewer shows such a file decoded,
// so that Hangul is readable, while its columns still count the bytes of the file.

// The text to show for a file's content (which must end before any NUL): the content
// decoded from CP949 as UTF-8 when it is not valid UTF-8 but every byte of it belongs to
// a CP949 character; otherwise nothing, and the content is shown as it is. Line ends
// stay where they were, since CR and LF are never part of a two-byte character.
std::optional<std::string> Cp949ShownText(std::string_view content);

// Tells whether a content fed in parts, cut anywhere, is valid UTF-8 as a whole.
using TUtf8Check = Utf8Check;

// The column, counted from 0, at the end of `shownLineStart` (the start of a shown line,
// as UTF-8) in bytes of the line as the CP949 file holds it: one for an ASCII
// character, two for any other.
long Cp949Column(std::string_view shownLineStart);

}  // namespace fif
