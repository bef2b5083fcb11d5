#include "preview/preview_find.h"

#include "platform/code_page.h"

#include <algorithm>
#include <string>

namespace fif {
namespace {

// The start of the line that holds `pos`, looking back no further than `floor`.
std::size_t LineStart(std::string_view text, std::size_t pos, std::size_t floor) {
    while (pos > floor && text[pos - 1] != '\n' && text[pos - 1] != '\r') --pos;
    return pos;
}

// The first occurrence at or after `column` of a line held as rows, as a column of the
// line, or -1. The line is searched in windows of about a megabyte of its bytes, each
// window carrying on far enough into the next to see an occurrence that straddles them.
// Rows begin on a character, and so do the windows.
long FindInLongLine(const FoldedPattern& pattern, const TFindText& in, long line, long column) {
    constexpr std::size_t kWindowBytes = std::size_t(1) << 20;
    const long first = in.rows.FirstRowOf(line);
    const long rows = in.rows.RowsOf(line);
    const auto rowText = [&](long index) {
        const long start = in.positions.RowStart(first + index);
        return in.text.substr(static_cast<std::size_t>(start),
                              static_cast<std::size_t>(in.positions.RowEnd(first + index) - start));
    };
    long index = in.rows.RowIndexOfColumn(in.positions, line, column, false);
    std::size_t from = static_cast<std::size_t>(column - in.rows.RowColumn(in.positions, line, index));
    std::string window;
    while (index < rows) {
        const long windowColumn = in.rows.RowColumn(in.positions, line, index);
        window.clear();
        long next = index;
        while (next < rows && window.size() < kWindowBytes) window.append(rowText(next++));
        const std::size_t own = window.size();
        for (long more = next; more < rows && window.size() < own + pattern.Size() - 1; ++more)
            window.append(rowText(more).substr(0, own + pattern.Size() - 1 - window.size()));
        const std::size_t found = FindAtCharacterStart(pattern, window, from);
        if (found != std::string_view::npos && found < own) return windowColumn + static_cast<long>(found);
        index = next;
        from = 0;
    }
    return -1;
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

// Lines held whole, one per row, are searched in one piece up to the next long line; a
// long line is searched across its rows.
std::optional<TTextRange> FindForward(const FoldedPattern& pattern, const TFindText& in, long line, long column) {
    while (line < in.lines) {
        const long nextLong = in.rows.NextLongLine(line);
        if (nextLong != line) {
            const std::size_t to = nextLong < 0
                                       ? in.text.size()
                                       : static_cast<std::size_t>(in.positions.RowStart(in.rows.FirstRowOf(nextLong)));
            const std::size_t found =
                FindAtCharacterStart(pattern, in.text.substr(0, to),
                                     static_cast<std::size_t>(in.rows.PositionOf(in.positions, line, column)));
            if (found != std::string_view::npos)
                return TTextRange{static_cast<long>(found), static_cast<long>(found + pattern.Size())};
            if (nextLong < 0) return std::nullopt;
            line = nextLong;
            column = 0;
        }
        const long found = FindInLongLine(pattern, in, line, column);
        if (found >= 0)
            return TTextRange{in.rows.PositionOf(in.positions, line, found),
                              in.rows.PositionOf(in.positions, line, found + static_cast<long>(pattern.Size()), true)};
        ++line;
        column = 0;
    }
    return std::nullopt;
}

}  // namespace fif
