#pragma once

#include "preview/preview_text.h"

#include <vector>

namespace fif {

// Which rows of the viewer belong to which line of the file, when long lines are held as
// several rows (see WriteViewerText). Rows and lines count from 0. Without long lines
// each row is the line of the same number.
class TViewerRowMap {
public:
    TViewerRowMap() = default;
    explicit TViewerRowMap(const std::vector<TLongLine>& longLines);

    bool Empty() const { return lines_.empty(); }
    long ExtraRows() const;  // rows beyond one per line

    long LineOfRow(long row) const;
    long FirstRowOf(long line) const;
    long RowsOf(long line) const;  // 1 for a line held whole
    long NextLongLine(long line) const;  // the first line at or after `line` held as rows, or -1

private:
    struct TEntry {
        long line;
        long firstRow;
        long rows;
    };
    // The entry of the last long line at or before `line` (by line), or null.
    const TEntry* AtOrBeforeLine(long line) const;

    std::vector<TEntry> lines_;  // by line, hence by first row too
};

}  // namespace fif
