#pragma once

#include "preview/preview_text.h"

#include <vector>

namespace fif {

// Where the rows of the viewer's text lie: the editor's answer for the shown document,
// a table in tests. Positions count bytes of the whole text from 0; rows are separated by
// one LF, which belongs to no row.
class TRowPositions {
public:
    virtual ~TRowPositions() = default;
    virtual long RowStart(long row) const = 0;  // the position of the row's first byte
    virtual long RowEnd(long row) const = 0;    // the position just after its last byte
    virtual long RowOfPosition(long position) const = 0;
};

// Which rows of the viewer belong to which line of the file, when long lines are held as
// several rows (see WriteViewerText), and the arithmetic between the file's lines and byte
// columns and the viewer's rows and positions. Rows and lines count from 0. Without long
// lines each row is the line of the same number.
class TViewerRowMap {
public:
    TViewerRowMap() = default;
    explicit TViewerRowMap(const std::vector<TLongLine>& longLines);

    bool Empty() const { return lines_.empty(); }
    long ExtraRows() const;  // rows beyond one per line

    long LineOfRow(long row) const;
    long FirstRowOf(long line) const;
    long RowsOf(long line) const;        // 1 for a line held whole
    long NextLongLine(long line) const;  // the first line at or after `line` held as rows, or -1
    long PreviousLongLine(long line) const;  // the last line before `line` held as rows, or -1

    // A place in the file's text: a line and a byte column of it (the line as the viewer
    // holds it, tabs widened), both from 0.
    struct TLineColumn {
        long line;
        long column;
    };
    // The line and column of the text at `position`; a position at a border between two
    // rows of a line is the column where the later row begins.
    TLineColumn LineColumnOf(const TRowPositions& text, long position) const;
    // The position of column `column` of `line`; at a border between two rows the start
    // of the later one, or with `atRowEnd` the end of the earlier one.
    long PositionOf(const TRowPositions& text, long line, long column, bool atRowEnd = false) const;
    long LineLength(const TRowPositions& text, long line) const;  // in bytes, without line ends
    // The column at which row `index` (from 0) of `line` begins.
    long RowColumn(const TRowPositions& text, long line, long index) const;
    // The row of `line` (counted from the line's first row) that holds `column`; at a
    // border between two rows the later one, unless `atRowEnd` asks for the earlier one.
    long RowIndexOfColumn(const TRowPositions& text, long line, long column, bool atRowEnd) const;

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
