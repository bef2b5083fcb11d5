// The ASCII-folded matcher (StreamMatcher), fed a file in parts cut anywhere, against the
// plain model: a line holds the text when both, with A..Z folded, hold it as a run of bytes.

#include "plain_model.h"
#include "search/text_match.h"

#include <cstdlib>

using namespace fif;

namespace {

bool ModelFinds(std::string_view bytes, std::string_view text) {
    if (text.empty()) return false;
    std::vector<char> needle(text.begin(), text.end());
    for (const std::string& line : model::Lines(model::Content(bytes))) {
        const std::vector<char> haystack(line.begin(), line.end());
        if (model::Holds(haystack, needle, [](char a, char b) { return model::Lower(a) == model::Lower(b); }))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(12);
    const std::vector<std::uint16_t> cuts = model::TakeCuts(input);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const FoldedPattern pattern(text);
    StreamMatcher matcher(pattern);
    for (const std::string_view part : model::Parts(bytes, cuts))
        if (matcher.Feed(part)) break;
    if (matcher.Found() != ModelFinds(bytes, text)) std::abort();
    return 0;
}
