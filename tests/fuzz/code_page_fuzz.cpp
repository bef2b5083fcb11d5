// The code page's escape of bytes that are not UTF-8: bytes -> wide text -> bytes gives the
// bytes back, whatever they are, and the wide text holds each well-formed character as
// itself and each other byte as U+DC80..U+DCFF.

#include "plain_model.h"
#include "platform/code_page.h"

#include <cstdlib>

using namespace fif;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = codepage::ToWide(bytes);
    if (codepage::FromWide(wide) != bytes) std::abort();

    // The model's wide text: well-formed characters in UTF-16, other bytes escaped.
    std::u16string expected;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = model::WellFormedLength(bytes, pos);
        if (codepage::CharLength(bytes, pos) != std::max<std::size_t>(length, 1)) std::abort();
        if (length == 0) {
            expected += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[pos++]));
            continue;
        }
        const char32_t point = model::CodePoints(bytes.substr(pos, length))[0];
        if (point >= 0x10000) {
            expected += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            expected += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            expected += static_cast<char16_t>(point);
        }
        pos += length;
    }
    if (wide != expected) std::abort();

    // Any wide text, lone surrogates included, becomes bytes without failing, and text
    // that holds no surrogate comes back as it was.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string back = codepage::FromWide(units);
    bool surrogates = false;
    for (const char16_t unit : units) surrogates = surrogates || (unit >= 0xD800 && unit <= 0xDFFF);
    if (!surrogates && codepage::ToWide(back) != units) std::abort();
    return 0;
}
