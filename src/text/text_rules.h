#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

// The byte rules of a text file, shared by the search and the preview:
// the content ends at its first NUL byte; a line ends at CR, at LF or at the pair CR LF;
// a last line without a line end counts; a line end at the very end adds no empty line.

// The content before the first NUL byte.
std::string_view ContentBeforeNul(std::string_view bytes);

// Calls `line(text)` for each line of `content` (which must already end before any NUL).
template <typename LineFn>
void ForEachLine(std::string_view content, LineFn&& line) {
    std::size_t start = 0;
    const std::size_t size = content.size();
    while (start < size) {
        std::size_t end = start;
        while (end < size && content[end] != '\r' && content[end] != '\n') ++end;
        line(content.substr(start, end - start));
        if (end < size && content[end] == '\r' && end + 1 < size && content[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

// The lines of a file's bytes, by the rules above: nothing from the first NUL on counts.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// True when no byte is above 0x7F; looks at 64 bytes a step.
bool IsAscii(std::string_view text);

// ASCII case folding: only the 26 letters change; every other byte or UTF-16 unit stays
// as it is.
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
std::string AsciiUpperCase(std::string_view text);
std::string AsciiLowerCase(std::string_view text);

// The extension of a name, from a dot to the end ("" when there is none). Two rules,
// because a mask is typed as a path while a listed file name holds no folder:
// - ExtractFileExt (the search mask): from the last "." when no folder separator ("/",
//   "\") or drive colon (":") follows it; otherwise empty. Walks by characters, so no
//   trail byte of a double-byte character is taken for a delimiter.
// - NameExtension (a listed file's name, for its syntax style): from the last "." on;
//   ":" or "\" after it stay in the extension, where no style's filter matches them.
std::string_view ExtractFileExt(std::string_view text);
std::string_view NameExtension(std::string_view fileName);

}  // namespace fif
