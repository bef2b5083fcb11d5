// The extension rules against the plain model: the mask's extension runs from its last
// "." when no "/", "\" or ":" follows it (no byte of a UTF-8 character is one of those, so
// the bytes can be looked at one by one); a listed name's from its last "."; a name passes
// the mask when the mask's extension is ".*" or equals the name's with A..Z folded.

#include "plain_model.h"
#include "search/file_mask.h"
#include "text/text_rules.h"

#include <cstdlib>

using namespace fif;

namespace {

std::string_view ModelMaskExtension(std::string_view text) {
    const std::size_t last = text.find_last_of("./\\:");
    if (last == std::string_view::npos || text[last] != '.') return {};
    return text.substr(last);
}

bool ModelPasses(std::string_view name, std::string_view maskExtension) {
    if (maskExtension == ".*") return true;
    const std::string_view extension = ModelMaskExtension(name);
    if (extension.size() != maskExtension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (model::Lower(extension[i]) != model::Lower(maskExtension[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string mask = input.ConsumeRandomLengthString(24);
    const std::string name = input.ConsumeRemainingBytesAsString();

    const std::string_view maskExtension = ExtractFileExt(mask);
    if (maskExtension != ModelMaskExtension(mask)) std::abort();
    if (ExtractFileExt(name) != ModelMaskExtension(name)) std::abort();
    const std::size_t dot = name.rfind('.');
    if (NameExtension(name) != (dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot)))
        std::abort();
    if (MatchesMask(name, maskExtension) != ModelPasses(name, maskExtension)) std::abort();
    // A name always passes the mask made of its own extension.
    if (!MatchesMask(name, ExtractFileExt(name))) std::abort();
    return 0;
}
