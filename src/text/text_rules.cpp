/*
 * Implements the byte rules declared in text_rules.h. SplitLines cuts the bytes at the first NUL
 * before handing them to ForEachLine, which needs NUL-free content. IsAscii ORs four unaligned
 * 16-byte loads together and tests their top bits, then checks the remaining bytes one at a time.
 * The two extension functions apply the mask rule and the listed-name rule.
 */
#include "text/text_rules.h"

#include "platform/code_page.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fif {

std::string_view ContentBeforeNul(std::string_view bytes) {
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    // memchr finds the first NUL, and its distance from data() is the content length. For example,
    // "ab\0c" gives "ab", and bytes with no NUL come back whole.
    return nul ? bytes.substr(0, static_cast<const char*>(nul) - bytes.data()) : bytes;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    // Each line is a view into `bytes`, so the returned lines stay usable only while the caller's
    // buffer lives.
    ForEachLine(ContentBeforeNul(bytes), [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

bool IsAscii(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    for (; end - p >= 64; p += 64) {
        const auto load = [p](int offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + offset)); };
        // An OR of the four blocks keeps any byte's top bit, and movemask gathers those 16 top
        // bits. A nonzero mask means some byte of the 64 is 0x80 or above.
        const __m128i any = _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)));
        if (_mm_movemask_epi8(any) != 0) return false;
    }
#endif
    // Covers the tail of fewer than 64 bytes, or every byte when SSE2 is absent.
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

std::string AsciiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

std::string AsciiLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

std::string_view ExtractFileExt(std::string_view text) {
    std::size_t lastDelimiter = std::string_view::npos;
    // Steps by the code page's CharLength, so a trail byte that equals '\\' or ':' is passed over
    // together with its lead.
    for (std::size_t pos = 0; pos < text.size(); pos += codepage::CharLength(text, pos)) {
        const char c = text[pos];
        if (c == '.' || c == '/' || c == '\\' || c == ':') lastDelimiter = pos;
    }
    // Only a last delimiter that is a dot gives an extension. For example, "a.pas" gives ".pas",
    // "dir.x/a" ends at '/' and gives empty, and "a.tar.gz" gives ".gz".
    if (lastDelimiter == std::string_view::npos || text[lastDelimiter] != '.') return {};
    return text.substr(lastDelimiter);
}

std::string_view NameExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

}  // namespace fif
