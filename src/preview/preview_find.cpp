#include "preview/preview_find.h"

#include "platform/code_page.h"

#include <algorithm>

namespace fif {
namespace {

// How far back a backward find looks at a time, before moving to a line start.
constexpr std::size_t kBackwardBlock = 64 * 1024;

// The start of the line that holds `pos`, looking back no further than `floor`.
std::size_t LineStart(std::string_view text, std::size_t pos, std::size_t floor) {
    while (pos > floor && text[pos - 1] != '\n' && text[pos - 1] != '\r') --pos;
    return pos;
}

}  // namespace

std::size_t FindAtCharacterStart(const FoldedPattern& pattern, std::string_view text, std::size_t from) {
    // `walk` always stands on a character start at or before the candidate. Line ends are
    // single bytes that no multi-byte character holds, so each line start is one too, and
    // the walk never needs to begin before the candidate's line.
    std::size_t walk = from;
    for (std::size_t pos = from; pos < text.size();) {
        const std::size_t hit = pattern.Find(text.substr(pos));
        if (hit == std::string_view::npos) return std::string_view::npos;
        const std::size_t candidate = pos + hit;
        walk = std::max(walk, LineStart(text, candidate, walk));
        while (walk < candidate) walk += codepage::CharLength(text, walk);
        if (walk == candidate) return candidate;
        pos = candidate + 1;
    }
    return std::string_view::npos;
}

std::size_t FindLastAtCharacterStart(const FoldedPattern& pattern, std::string_view text, std::size_t before) {
    if (pattern.MatchesNothing()) return std::string_view::npos;
    std::size_t blockEnd = std::min(before, text.size());
    while (blockEnd > 0) {
        // A block begins at a line start, where a character begins and which no occurrence
        // crosses; the block before it ends there.
        const std::size_t blockStart = LineStart(text, blockEnd > kBackwardBlock ? blockEnd - kBackwardBlock : 0, 0);
        const std::string_view block = text.substr(0, blockEnd);
        std::size_t last = std::string_view::npos;
        for (std::size_t from = blockStart;;) {
            const std::size_t hit = FindAtCharacterStart(pattern, block, from);
            if (hit == std::string_view::npos) break;
            last = hit;
            from = hit + codepage::CharLength(block, hit);
        }
        if (last != std::string_view::npos) return last;
        blockEnd = blockStart;
    }
    return std::string_view::npos;
}

}  // namespace fif
