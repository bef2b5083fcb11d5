/*
 * Converts between byte strings and UTF-16 so that any byte string survives the round trip. Valid
 * UTF-8 sequences become their characters. Each byte at which no character begins becomes one lone
 * low surrogate U+DC80..U+DCFF, and FromWide turns that surrogate back into the byte. CharLength
 * steps through text the same way ToWide does.
 */
#include "code_page.h"

#include "text/utf8.h"

namespace fif::codepage {
namespace {

// Adding a byte gives its escape: 0xE9 becomes U+DCE9, and subtracting the base in FromWide gives
// 0xE9 back.
constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF carry the bytes 0x80..0xFF

}  // namespace

// A position where no UTF-8 character begins counts as one byte, matching the single escape that
// ToWide makes for it, so a loop advancing by this result always moves forward.
std::size_t CharLength(std::string_view text, std::size_t pos) {
    const std::size_t length = Utf8CharLength(text, pos);
    return length == 0 ? 1 : length;
}

std::string FromWide(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t code = wide[i];
        // Escapes are checked only for a surrogate standing at i. A low surrogate that follows a
        // high one is consumed below as the second half of a pair.
        if (code >= 0xDC80 && code <= 0xDCFF) {
            out.push_back(static_cast<char>(code - kEscapeBase));
            continue;
        }
        // A pair is joined back together: U+1F600 arrives as D83D DE00, and 0x10000 + (0x3D << 10)
        // + 0x200 gives 0x1F600.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate that is no escape has no bytes
        }
        // Encodes by code point range: U+00E9 becomes 0xC3 (0xC0 | 0xE9 >> 6) followed by 0xA9
        // (0x80 | 0x29).
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

std::u16string ToWide(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t code;
        const std::size_t length = Utf8CharLength(bytes, pos, &code);
        // A byte where no valid character starts becomes its escape, one unit per byte, and
        // decoding resumes at the very next byte.
        if (length == 0) {
            out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[pos])));
            ++pos;
            continue;
        }
        // Code points above U+FFFF are split into a surrogate pair, the same split that FromWide
        // joins.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        pos += length;
    }
    return out;
}

}  // namespace fif::codepage
