// The matcher of non-ASCII texts (Utf8OrCp949StreamMatcher), fed a file in parts cut
// anywhere, against the plain model: cut the content into lines; a line that is
// well-formed UTF-8 is decoded to code points and holds the text when the text's code
// points run in it; any other line is cut into code page 949 characters and holds the
// text when the text's CP949 characters run in it. Single-byte characters compare with
// A..Z folded, two-byte characters exactly.

#include "plain_model.h"
#include "platform/cp949.h"
#include "search/cp949_match.h"

#include <cstdlib>

using namespace fif;

namespace {

// Texts whose bytes in one encoding lie inside the characters of the other, and some more.
const char* const kTexts[] = {"한", "나", "가", "한글", "한국어", "글한", "畸", "똠", "c한", "한글Begin",
                              "a한b", "ѱ", "é", "한😀", "漢字", "ᰡ", "겊곪", "고븳", "\xEA\xB8\x80x"};

bool ModelFinds(std::string_view bytes, std::string_view text, const std::optional<std::string>& cp949Text) {
    const auto foldedPoint = [](char32_t a, char32_t b) {
        const auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; };
        return lower(a) == lower(b);
    };
    const auto sameCharacter = [](const std::string& a, const std::string& b) {
        if (a.size() == 1 && b.size() == 1) return model::Lower(a[0]) == model::Lower(b[0]);
        return a == b;
    };
    const std::vector<char32_t> points = model::CodePoints(text);
    for (const std::string& line : model::Lines(model::Content(bytes))) {
        if (model::IsUtf8(line)) {
            if (model::Holds(model::CodePoints(line), points, foldedPoint)) return true;
        } else if (cp949Text) {
            if (model::Holds(model::Cp949Characters(line), model::Cp949Characters(*cp949Text), sameCharacter))
                return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::string text = kTexts[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts) - 1)];
    if (input.ConsumeBool()) {
        // A text of the fuzzer's own, when it is one the matcher is for.
        std::string own = input.ConsumeRandomLengthString(10);
        bool ascii = true;
        for (const char c : own) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii && model::IsUtf8(own) && own.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos)
            text = own;
    }
    const std::vector<std::uint16_t> cuts = model::TakeCuts(input);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const FoldedPattern utf8(text);
    const std::optional<Cp949Pattern> cp949 = Cp949Pattern::For(text);
    Utf8OrCp949StreamMatcher matcher(utf8, cp949 ? &*cp949 : nullptr);
    for (const std::string_view part : model::Parts(bytes, cuts))
        if (matcher.Feed(part)) break;
    if (matcher.Found() != ModelFinds(bytes, text, cp949::FromUtf8(text))) std::abort();
    return 0;
}
