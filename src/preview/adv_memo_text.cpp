// The viewer's text as the file's lines: where its rows lie, the cursor's line and column,
// and the bytes of a line.
#include "preview/adv_memo.h"

#include "preview/preview_cp949.h"

namespace fif {

// The three row queries ask the editor about its own rows, where a long line held as several rows
// counts each row apart; the methods below turn rows into the file's lines through rows_.
long TAdvMemo::TShownRows::RowStart(long row) const {
    return editor_.SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
}

// The position before the row's line end, so RowEnd minus RowStart is the row's byte count without
// it.
long TAdvMemo::TShownRows::RowEnd(long row) const {
    return editor_.SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(row));
}

long TAdvMemo::TShownRows::RowOfPosition(long position) const {
    return editor_.SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
}

long TAdvMemo::LineOfPosition(long position) const { return rows_.LineColumnOf(shownRows_, position).line; }

long TAdvMemo::ColumnOfPosition(long position) const { return rows_.LineColumnOf(shownRows_, position).column; }

long TAdvMemo::PositionOf(long line, long column, bool atRowEnd) const {
    return rows_.PositionOf(shownRows_, line, column, atRowEnd);
}

long TAdvMemo::CursorLine() const { return LineOfPosition(SendScintilla(SCI_GETCURRENTPOS)); }

long TAdvMemo::CursorColumn() const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    if (!shownFromCp949_) return ColumnOfPosition(caret);
    // A file in code page 949 is shown decoded: count the file's bytes of the line up to
    // the cursor, row by row (a row never splits a character).
    const long caretRow = shownRows_.RowOfPosition(caret);
    long column = 0;
    // From the first row of the cursor's line, rows before the cursor's row count whole and the
    // cursor's row only up to the cursor: a cursor in a line's third row counts rows one and two
    // plus part of three.
    for (long row = rows_.FirstRowOf(rows_.LineOfRow(caretRow)); row <= caretRow; ++row) {
        const long start = shownRows_.RowStart(row);
        const long end = row == caretRow ? caret : shownRows_.RowEnd(row);
        const char* text = reinterpret_cast<const char*>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
        column += Cp949Column(std::string_view(text, static_cast<std::size_t>(end - start)));
    }
    return column;
}

long TAdvMemo::LineCount() const {
    // An empty document counts as no lines only while holdsNoLines_ holds, which a load of a file
    // without lines sets and any insert clears.
    if (holdsNoLines_ && SendScintilla(SCI_GETLENGTH) == 0) return 0;
    // Each row beyond a long line's first is an extra editor line: a file of 3 lines, one held as
    // 4 rows, shows 6 editor lines and gives 3.
    return SendScintilla(SCI_GETLINECOUNT) - rows_.ExtraRows();
}

std::string TAdvMemo::LineBytes(long line) const {
    if (line < 0 || line >= SendScintilla(SCI_GETLINECOUNT) - rows_.ExtraRows()) return {};
    const std::string_view text = DocumentText();
    std::string bytes;
    const long first = rows_.FirstRowOf(line);
    // The rows are joined without the line ends between them, which are no part of the file's
    // line.
    for (long row = first; row < first + rows_.RowsOf(line); ++row)
        bytes.append(text.substr(static_cast<std::size_t>(shownRows_.RowStart(row)),
                                 static_cast<std::size_t>(shownRows_.RowEnd(row) - shownRows_.RowStart(row))));
    return bytes;
}

std::string TAdvMemo::TextBytes() const {
    if (rows_.Empty()) return std::string(DocumentText());
    std::string text;
    for (long line = 0, lines = LineCount(); line < lines; ++line) {
        // One '\n' goes between lines and none after the last.
        if (line > 0) text += '\n';
        text += LineBytes(line);
    }
    return text;
}

std::string_view TAdvMemo::DocumentText() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    // The view points into the editor's own buffer, so it is good only until the text next
    // changes.
    const char* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return std::string_view(text, static_cast<std::size_t>(length));
}

void TAdvMemo::NotifyIfCursorMoved() {
    const long line = CursorLine();
    const long column = CursorColumn();
    if (line == reportedLine_ && column == reportedColumn_) return;
    reportedLine_ = line;
    reportedColumn_ = column;
    // The line count is refreshed only here, when the cursor moved; ShowText checks it itself when
    // the cursor stays.
    reportedLineCount_ = LineCount();
    emit CursorChange();
}

}  // namespace fif
