#include "preview/preview_find.h"

#include "platform/code_page.h"

#include <algorithm>
#include <string>

namespace fif {
namespace {

// How far back a backward find looks at a time, before moving to a line start.
constexpr std::size_t kBackwardBlock = 64 * 1024;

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

// The last occurrence that ends at or before column `before` of a line held as rows, as
// a column of the line, or -1. The mirror of FindInLongLine: windows of about a megabyte
// of the line's bytes, from a row start on, going back; each next window reaches far
// enough into the one after it to see an occurrence that straddles them.
long FindLastInLongLine(const FoldedPattern& pattern, const TFindText& in, long line, long before) {
    constexpr long kWindowBytes = long(1) << 20;
    const long first = in.rows.FirstRowOf(line);
    const long size = static_cast<long>(pattern.Size());
    std::string window;
    for (long end = before; end >= size;) {
        // The window begins where the row that holds its first wanted column begins.
        const long index = in.rows.RowIndexOfColumn(in.positions, line, std::max(0L, end - kWindowBytes), false);
        const long windowColumn = in.rows.RowColumn(in.positions, line, index);
        window.clear();
        for (long row = index; in.rows.RowColumn(in.positions, line, row) < end; ++row) {
            const long start = in.positions.RowStart(first + row);
            const long rowColumn = in.rows.RowColumn(in.positions, line, row);
            const long length = std::min(in.positions.RowEnd(first + row) - start, end - rowColumn);
            window.append(in.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
            if (row + 1 >= in.rows.RowsOf(line)) break;
        }
        const std::size_t found = FindLastAtCharacterStart(pattern, window, window.size());
        if (found != std::string_view::npos) return windowColumn + static_cast<long>(found);
        if (windowColumn == 0) break;
        end = std::min(end - 1, windowColumn + size - 1);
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

// The mirror of FindForward: a long line is searched back across its rows, the lines held
// whole between two long lines back in one piece.
std::optional<TTextRange> FindBackward(const FoldedPattern& pattern, const TFindText& in, long line, long before) {
    const auto range = [&](long at, long column) {
        return TTextRange{in.rows.PositionOf(in.positions, at, column),
                          in.rows.PositionOf(in.positions, at, column + static_cast<long>(pattern.Size()), true)};
    };
    for (; line >= 0; before = -1) {
        if (before < 0) before = in.rows.LineLength(in.positions, line);
        if (in.rows.RowsOf(line) > 1) {
            const long found = FindLastInLongLine(pattern, in, line, before);
            if (found >= 0) return range(line, found);
            --line;
            continue;
        }
        const long previousLong = in.rows.PreviousLongLine(line);
        const std::size_t floor =
            previousLong < 0
                ? 0
                : static_cast<std::size_t>(
                      in.positions.RowEnd(in.rows.FirstRowOf(previousLong) + in.rows.RowsOf(previousLong) - 1) + 1);
        const std::size_t to = static_cast<std::size_t>(in.rows.PositionOf(in.positions, line, before));
        const std::size_t found = FindLastAtCharacterStart(pattern, in.text.substr(floor), to - floor);
        if (found != std::string_view::npos)
            return TTextRange{static_cast<long>(floor + found), static_cast<long>(floor + found + pattern.Size())};
        line = previousLong;
    }
    return std::nullopt;
}

}  // namespace fif
