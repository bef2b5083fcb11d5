/*
 * Decides whether a file name passes a mask by comparing the two extensions byte by byte, with
 * ASCII case folded.
 */
#include "file_mask.h"

namespace fif {

bool MatchesMask(std::string_view fileName, std::string_view maskExtension) {
    if (maskExtension == ".*") return true;
    const std::string_view extension = ExtractFileExt(fileName);
    // Equal sizes let the loop below index both views safely.
    if (extension.size() != maskExtension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (AsciiUpper(extension[i]) != AsciiUpper(maskExtension[i])) return false;
    return true;
}

}  // namespace fif
