/*
 * Keeps one entry per line held as several rows, sorted by line and so also by first row; every
 * other line is one row, shifted by the extra rows of the long lines before it. Binary searches
 * over the table turn rows into lines and back, and the position methods combine these with the
 * editor's row starts, taking away one byte for each row break inside a line.
 */
#include "preview/preview_rows.h"

#include <algorithm>

namespace fif {

TViewerRowMap::TViewerRowMap(const std::vector<TLongLine>& longLines) {
    long extra = 0;
    lines_.reserve(longLines.size());
    for (const TLongLine& longLine : longLines) {
        const long line = static_cast<long>(longLine.line);
        lines_.push_back({line, line + extra, static_cast<long>(longLine.rows)});
        extra += static_cast<long>(longLine.rows) - 1;
    }
}

long TViewerRowMap::ExtraRows() const {
    if (lines_.empty()) return 0;
    const TEntry& last = lines_.back();
    // The extra rows from the last entry onwards, which are all of them: in that example 7 - 5 + 2
    // - 1 = 3.
    return last.firstRow - last.line + last.rows - 1;
}

const TViewerRowMap::TEntry* TViewerRowMap::AtOrBeforeLine(long line) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), line,
                                        [](long value, const TEntry& entry) { return value < entry.line; });
    return after == lines_.begin() ? nullptr : &*(after - 1);
}

long TViewerRowMap::LineOfRow(long row) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), row,
                                        [](long value, const TEntry& entry) { return value < entry.firstRow; });
    if (after == lines_.begin()) return row;
    const TEntry& entry = *(after - 1);
    if (row < entry.firstRow + entry.rows) return entry.line;
    return row - (entry.firstRow - entry.line + entry.rows - 1);
}

long TViewerRowMap::FirstRowOf(long line) const {
    const TEntry* entry = AtOrBeforeLine(line);
    if (!entry) return line;
    if (entry->line == line) return entry->firstRow;
    return line + (entry->firstRow - entry->line + entry->rows - 1);
}

long TViewerRowMap::RowsOf(long line) const {
    const TEntry* entry = AtOrBeforeLine(line);
    return entry && entry->line == line ? entry->rows : 1;
}

long TViewerRowMap::NextLongLine(long line) const {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line,
                                     [](const TEntry& entry, long value) { return entry.line < value; });
    return at == lines_.end() ? -1 : at->line;
}

long TViewerRowMap::PreviousLongLine(long line) const {
    // Searches from line - 1, so that a long line at `line` itself is not returned.
    const TEntry* entry = AtOrBeforeLine(line - 1);
    return entry ? entry->line : -1;
}

// Columns count the line's bytes; the line ends between its rows are no part of it.
TViewerRowMap::TLineColumn TViewerRowMap::LineColumnOf(const TRowPositions& text, long position) const {
    const long row = text.RowOfPosition(position);
    const long line = LineOfRow(row);
    const long first = FirstRowOf(line);
    // Each row break between the line's first row and `row` is an LF that counts in positions but
    // not in columns.
    return {line, position - text.RowStart(first) - (row - first)};
}

long TViewerRowMap::RowColumn(const TRowPositions& text, long line, long index) const {
    const long first = FirstRowOf(line);
    return text.RowStart(first + index) - text.RowStart(first) - index;
}

long TViewerRowMap::RowIndexOfColumn(const TRowPositions& text, long line, long column, bool atRowEnd) const {
    long low = 0, high = RowsOf(line) - 1;
    while (low < high) {
        // Rounds the middle up so that low = middle always moves on; the search finds the last row
        // that starts before `column`, or at it unless atRowEnd.
        const long middle = (low + high + 1) / 2;
        const long start = RowColumn(text, line, middle);
        if (start < column || (start == column && !atRowEnd))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

long TViewerRowMap::PositionOf(const TRowPositions& text, long line, long column, bool atRowEnd) const {
    const long index = RowIndexOfColumn(text, line, column, atRowEnd);
    return text.RowStart(FirstRowOf(line) + index) + column - RowColumn(text, line, index);
}

long TViewerRowMap::LineLength(const TRowPositions& text, long line) const {
    const long first = FirstRowOf(line);
    const long rows = RowsOf(line);
    return text.RowEnd(first + rows - 1) - text.RowStart(first) - (rows - 1);
}

}  // namespace fif
