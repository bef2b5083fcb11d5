#include "platform/cp949.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace fif::cp949 {
namespace {

// Converts all of `in` with the C library's converter, or gives nothing at the first
// byte it cannot convert (or a truncated character at the end).
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
    const iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    // CP949 to UTF-8 grows by half at most (2 bytes become 3); the other way shrinks.
    // A large input starts smaller, since text that is no CP949 fails early.
    out.resize(std::min<std::size_t>(in.size() + in.size() / 2 + 16, std::size_t(1) << 20));
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) continue;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        const std::size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    ::iconv_close(converter);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::optional<std::string> FromUtf8(std::string_view utf8) { return Convert("CP949", "UTF-8", utf8); }

std::optional<std::string> ToUtf8(std::string_view bytes) { return Convert("UTF-8", "CP949", bytes); }

}  // namespace fif::cp949
