#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fif {

// Code page 949 (CP949, the Korean Windows code page, a superset of EUC-KR), in which
// older Korean text files were saved. A character is one byte below 0x80, or a lead byte
// 0x81..0xFE followed by a trail byte: 0x41..0x5A, 0x61..0x7A or 0x81..0xFE. So a trail
// byte can be an ASCII letter, and a byte alone cannot tell where a character begins.
namespace cp949 {

inline bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
inline bool IsTrail(unsigned char byte) {
    return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
}

// Bytes taken by the character at text[pos]: 2 for a lead byte with a trail byte after
// it, else 1 (a lead byte without its trail stands alone). Never past the end.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
    return IsLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
                   IsTrail(static_cast<unsigned char>(text[pos + 1]))
               ? 2
               : 1;
}

// A byte that is never the second byte of a character, so a character begins at it
// whatever came before: every byte that is no trail byte (CR and LF among them).
inline bool BeginsCharacter(unsigned char byte) { return !IsTrail(byte); }

// UTF-8 text in CP949, or nothing when it is not valid UTF-8 or holds a character that
// CP949 lacks.
std::optional<std::string> FromUtf8(std::string_view utf8);

// CP949 bytes as UTF-8, or nothing unless every byte belongs to a character of CP949.
std::optional<std::string> ToUtf8(std::string_view bytes);

}  // namespace cp949
}  // namespace fif
