#include "preview/preview_cp949.h"

#include "platform/cp949.h"

namespace fif {

std::optional<std::string> Cp949ShownText(std::string_view content) {
    if (IsValidUtf8(content)) return std::nullopt;
    return cp949::ToUtf8(content);
}

long Cp949Column(std::string_view shownLineStart) {
    long column = 0;
    for (const char c : shownLineStart) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            column += 1;
        else if ((byte & 0xC0) != 0x80)
            column += 2;  // the lead byte of a UTF-8 sequence: one CP949 character
    }
    return column;
}

}  // namespace fif
