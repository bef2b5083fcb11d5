#pragma once

#include "text/text_rules.h"

#include <string>
#include <string_view>

namespace fif {

// True when a file of this name passes the mask: the mask's extension is ".*", or the
// name's extension equals it with ASCII case ignored. Only the mask's extension counts.
bool MatchesMask(std::string_view fileName, std::string_view maskExtension);

}  // namespace fif
