#include "preview/preview_cp949.h"

#include "platform/code_page.h"
#include "platform/cp949.h"

#include <cstdint>
#include <cstring>

namespace fif {
namespace {

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Runs of ASCII, which most of any source file is, eight bytes at a time.
        std::uint64_t word;
        if (pos + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + pos, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                pos += sizeof word;
                continue;
            }
        }
        const std::size_t length = codepage::CharLength(text, pos);
        if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) return false;
        pos += length;
    }
    return true;
}

}  // namespace

void TUtf8Check::Feed(std::string_view bytes) {
    if (!valid_) return;
    std::size_t judged = bytes.size();
    while (judged > 0 && static_cast<unsigned char>(bytes[judged - 1]) >= 0x80) --judged;
    if (judged > 0 && undecided_.empty()) {
        valid_ = IsValidUtf8(bytes.substr(0, judged));
    } else if (judged > 0) {
        undecided_.append(bytes.substr(0, judged));
        valid_ = IsValidUtf8(undecided_);
        undecided_.clear();
    }
    undecided_.append(bytes.substr(judged));
}

bool TUtf8Check::Valid() const { return valid_ && IsValidUtf8(undecided_); }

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
