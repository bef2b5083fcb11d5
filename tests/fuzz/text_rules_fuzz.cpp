// The byte rules of text against the plain model: the first NUL ends the content, the
// line rule, ASCII folding, and valid UTF-8 (whole, and fed in parts cut anywhere).

#include "plain_model.h"
#include "text/text_rules.h"
#include "text/utf8.h"

#include <cstdlib>

using namespace fif;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<std::uint16_t> cuts = model::TakeCuts(input);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const std::string_view content = ContentBeforeNul(bytes);
    if (content != model::Content(bytes)) std::abort();

    std::vector<std::string> lines;
    ForEachLine(content, [&](std::string_view line) { lines.emplace_back(line); });
    if (lines != model::Lines(content)) std::abort();
    const std::vector<std::string_view> split = SplitLines(bytes);
    if (!std::equal(split.begin(), split.end(), lines.begin(), lines.end())) std::abort();

    bool ascii = true;
    std::string lower;
    for (const char c : bytes) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        lower += model::Lower(c);
    }
    if (IsAscii(bytes) != ascii || AsciiLowerCase(bytes) != lower || AsciiLowerCase(AsciiUpperCase(bytes)) != lower)
        std::abort();

    const model::Utf8Verdict verdict = model::JudgeUtf8(bytes);
    if (Utf8ValidUpTo(bytes) != verdict.validUpTo) std::abort();
    if (IsValidUtf8(bytes) != (verdict.validUpTo == bytes.size())) std::abort();
    for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
        if (Utf8CharLength(bytes, pos) != model::WellFormedLength(bytes, pos)) std::abort();
    }

    // Fed in parts: after each part the check knows what the model knows of the bytes so far.
    Utf8Check check;
    std::size_t fed = 0;
    for (const std::string_view part : model::Parts(bytes, cuts)) {
        check.Feed(part);
        fed += part.size();
        const model::Utf8Verdict sofar = model::JudgeUtf8(std::string_view(bytes).substr(0, fed));
        const bool valid = sofar.validUpTo == fed;
        if (check.Valid() != valid || check.Broken() != (!valid && !sofar.cutAtEnd)) std::abort();
    }

    // A cut there never splits a character: the walk by characters stops at it.
    if (!bytes.empty()) {
        const std::size_t pos = cuts.empty() ? bytes.size() / 2 : cuts[0] % (bytes.size() + 1);
        const std::size_t start = Utf8CharStartAtOrBefore(bytes, pos);
        if (start > pos || pos - start > 3) std::abort();
        std::size_t walk = 0;
        while (walk < start) walk += std::max<std::size_t>(1, model::WellFormedLength(bytes, walk));
        if (walk != start) std::abort();
    }
    return 0;
}
