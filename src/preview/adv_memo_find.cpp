// The viewer's find: the search from the cursor, the selection of its match, and bringing
// the match into view.
#include "preview/adv_memo.h"

#include "platform/qt_text.h"

#include <QScrollBar>
#include <algorithm>

namespace fif {
namespace {

// Text coloured at once on the way to a match: a few milliseconds' work.
constexpr long kColourAtOnceBytes = long(1) << 20;

}  // namespace

// Where a find from the cursor begins: the cursor's line, and the selection's columns
// when it lies on that line. A find that failed removed the selection, which then counts
// as none until the cursor or the anchor moves.
TAdvMemo::TFindStart TAdvMemo::FindStart() const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    long selectionStart = std::min(caret, anchor);
    long selectionEnd = std::max(caret, anchor);
    if (selectionCleared_ && caret == clearedCaret_ && anchor == clearedAnchor_) selectionStart = selectionEnd = 0;
    TFindStart start{caret, LineOfPosition(caret), -1, -1};
    if (LineOfPosition(selectionStart) == start.line && LineOfPosition(selectionEnd) == start.line) {
        start.selectionStart = ColumnOfPosition(selectionStart);
        start.selectionEnd = ColumnOfPosition(selectionEnd);
    }
    return start;
}

long TAdvMemo::FindTextFromCursor(const QString& text, int options) {
    Q_UNUSED(options);  // forward and find-next search alike
    if (text.isEmpty() || IsLoading()) return -1;
    const FoldedPattern pattern(BytesFromText(text));

    // Start after the selection when it lies on the cursor's line, else at that line's start.
    const TFindStart start = FindStart();
    long fromLine = start.line;
    long fromColumn = 0;
    if (start.selectionEnd >= 0) {
        if (rows_.LineLength(shownRows_, start.line) > start.selectionEnd)
            fromColumn = start.selectionEnd;
        else
            fromLine = start.line + 1;
    }
    std::optional<TTextRange> match;
    if (!pattern.MatchesNothing())
        match = FindForward(pattern, TFindText{DocumentText(), rows_, shownRows_, LineCount()}, fromLine, fromColumn);
    return TakeFound(match, start.caret);
}

long TAdvMemo::FindTextBackwardFromCursor(const QString& text) {
    if (text.isEmpty() || IsLoading()) return -1;
    const FoldedPattern pattern(BytesFromText(text));

    // Before the selection when it lies on the cursor's line, else anywhere in that line.
    const TFindStart start = FindStart();
    std::optional<TTextRange> match;
    if (!pattern.MatchesNothing())
        match = FindBackward(pattern, TFindText{DocumentText(), rows_, shownRows_, LineCount()}, start.line,
                             start.selectionStart);
    return TakeFound(match, start.caret);
}

// Found: selects the match and returns its place in the file's lines joined (the line ends
// between rows before it are one per row beyond the first of each line). Not found: removes
// the selection, leaves the cursor where it stands and returns -1.
long TAdvMemo::TakeFound(const std::optional<TTextRange>& match, long caret) {
    if (!match) {
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
        selectionCleared_ = true;
        clearedCaret_ = clearedAnchor_ = caret;
        reveal_.reset();
        return -1;
    }
    SelectMatch(*match);
    NotifyIfCursorMoved();
    return match->start - (shownRows_.RowOfPosition(match->start) - LineOfPosition(match->start));
}

// Selects the match with the cursor at its start and brings it into view: a match outside
// the shown rows is brought to the middle of the view.
void TAdvMemo::SelectMatch(const TTextRange& match) {
    const long row = shownRows_.RowOfPosition(match.start);
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long shown = std::max(1L, SendScintilla(SCI_LINESONSCREEN));
    // No wrapping and no folding: a row of the document is a row of the view.
    if (row < first || row >= first + shown)
        SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, row - shown / 2)));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(match.end), match.start);
    selectionCleared_ = false;
    ColourThrough(shownRows_.RowEnd(shownRows_.RowOfPosition(match.end)));
    reveal_ = match;
    RevealPendingMatch(false);
}

// Colours the text up to `position` now when that is quick; else colouring in idle time
// will reach it.
void TAdvMemo::ColourThrough(long position) {
    if (!lexer()) return;
    long styled = SendScintilla(SCI_GETENDSTYLED);
    if (position - styled > kColourAtOnceBytes) return;
    // The lexer colours a slice at a time.
    while (styled < position) {
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(styled), position);
        const long now = SendScintilla(SCI_GETENDSTYLED);
        if (now <= styled) return;
        styled = now;
    }
}

// The one place where the match of the last find is brought into view: at once, then again
// after each drawing of the view until the place it is given will stay. That is once a
// drawing has shown the match where it is put now, its rows are coloured (a row is placed by
// the widths of its styles, and a match far to the right would be scrolled to where the
// coloured row no longer reaches), and the horizontal scroll bar is shown or hidden as the
// rows drawn ask (the scroll width follows the rows as they are drawn, Qt shows the bar a
// turn of the event loop later, and the bar then takes a row's height from the view).
// Moving the selection drops it.
void TAdvMemo::RevealPendingMatch(bool drawn) {
    if (!reveal_) return;
    const TTextRange match = *reveal_;
    if (!SelectionIs(match)) {
        reveal_.reset();
        return;
    }
    const long top = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long xOffset = SendScintilla(SCI_GETXOFFSET);
    ScrollToShow(match);
    const bool moved = top != SendScintilla(SCI_GETFIRSTVISIBLELINE) || xOffset != SendScintilla(SCI_GETXOFFSET);
    const bool coloured =
        !lexer() || SendScintilla(SCI_GETENDSTYLED) >= shownRows_.RowEnd(shownRows_.RowOfPosition(match.end));
    if (drawn && !moved && coloured && ScrollBarSettled()) reveal_.reset();
}

// A match within one row is scrolled into view whole. A match that a long line's cut
// between two rows splits has both rows brought into view, and sideways its part before
// the cut, where the cursor stands: the part after the cut begins the next row at its left
// edge, which no place of a view narrower than a row shows beside the end of the row above.
void TAdvMemo::ScrollToShow(const TTextRange& match) {
    const long firstRow = shownRows_.RowOfPosition(match.start);
    const long lastRow = shownRows_.RowOfPosition(match.end);
    if (firstRow == lastRow) {
        SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(match.end), match.start);
        return;
    }
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(shownRows_.RowEnd(firstRow)), match.start);
    const long top = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long shown = std::max(1L, SendScintilla(SCI_LINESONSCREEN));
    if (lastRow >= top + shown)
        SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::min(firstRow, lastRow - shown + 1)));
}

// Whether the cursor stands at the match's start and the anchor at its end, as a find
// leaves them.
bool TAdvMemo::SelectionIs(const TTextRange& range) const {
    return SendScintilla(SCI_GETCURRENTPOS) == range.start && SendScintilla(SCI_GETANCHOR) == range.end;
}

// Whether the horizontal scroll bar is shown exactly when the scroll width asks for it. The
// editor widens the scroll width as it draws wider rows, but gives the bar its new range a
// little later.
bool TAdvMemo::ScrollBarSettled() const {
    const QScrollBar* bar = horizontalScrollBar();
    const Qt::ScrollBarPolicy policy = horizontalScrollBarPolicy();
    const bool wider = bar->maximum() > bar->minimum() || SendScintilla(SCI_GETSCROLLWIDTH) > bar->pageStep();
    const bool wanted = policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && wider);
    return wanted == bar->isVisibleTo(this);
}

}  // namespace fif
