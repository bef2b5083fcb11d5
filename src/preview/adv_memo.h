#pragma once

#include "preview/adv_memo_undo_budget.h"
#include "styles/memo_styler.h"
#include "preview/preview_document.h"
#include "preview/preview_file.h"
#include "preview/preview_rows.h"
#include "preview/preview_text.h"

#include <Qsci/qsciscintilla.h>

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

class FoldedPattern;
class TMemoLexerCache;

// The preview's code viewer: a Scintilla editor that holds a file's lines as bytes,
// colours them by a syntax style, finds a text from the cursor and reports every move of
// the cursor. The text may be edited, but nothing is ever written back: a load discards
// the edits.
//
// The viewer's columns are bytes of the line as held (after tabs became spaces). Lines
// are shown decoded as UTF-8; a byte that is no part of valid UTF-8 is shown as a box
// with its hex value and still takes one column. A file in code page 949 (Korean
// Windows) that is not UTF-8 is shown decoded, and its columns count its CP949 bytes.
//
// A line longer than kLongLineBytes is shown cut into rows (the editor would lay out the
// whole line whenever it draws any part of it, about a second per megabyte); the rows are
// only a way of showing it: lines, columns, the find and the line count are the file's.
// A text holding such a line is read-only and shown without colours.
//
// Scintilla keeps the whole undo history; only the newest kUndoLimit steps can be undone,
// by the menu and the keys alike.
class TAdvMemo : public QsciScintilla {
    Q_OBJECT

public:
    // Options of FindTextFromCursor, a bit set. The viewer treats both alike.
    static constexpr int kFindForward = 1;
    static constexpr int kFindNext = 2;

    static constexpr int kTabSize = kViewerTabSize;
    static constexpr int kUndoLimit = 100;
    static constexpr int kRightMargin = 80;

    explicit TAdvMemo(QWidget* parent = nullptr);
    ~TAdvMemo() override;

    // Loads the file at `path` (bytes, as the file system takes them), then calls
    // `loaded`. Before reading, collapses the selection, clears the undo history and puts
    // the cursor at line 0, column 0. Throws std::runtime_error "Cannot open file
    // "<path>". <reason>" when the file cannot be opened or is too large to preview; the
    // old lines are then kept. A file of a few megabytes is loaded before this returns; a
    // larger one is read into a new document on a thread, the window answering and the
    // old lines shown meanwhile, and `loaded` runs once the new document has taken their
    // place; should the read fail then, LoadFailed tells why and the old lines stay. A
    // new load drops one under way.
    void LoadFromFile(const std::string& path, std::function<void()> loaded = {});
    bool IsLoading() const;

    // Finds `text` from the cursor forward, with ASCII letters' case ignored, starting
    // after the selection when it lies on the cursor's line and at the start of that
    // line otherwise; does not wrap. Found: selects the match with the cursor at its
    // start, scrolls it into view and returns its position in the whole text (>= 0).
    // Not found: removes the selection, leaves the cursor and returns -1. An empty text
    // returns -1 and changes nothing.
    long FindTextFromCursor(const QString& text, int options);
    // The same find backwards: from the cursor's line up, before the selection when it
    // lies on the cursor's line and anywhere in that line otherwise; the last occurrence
    // of a line first. Selects, scrolls and returns as FindTextFromCursor does.
    long FindTextBackwardFromCursor(const QString& text);

    // The syntax style that colours the text, or none (plain text). A style destroyed
    // while shown is dropped, and the text turns plain.
    void SetSyntaxStyles(TAdvCustomMemoStyler* style);
    TAdvCustomMemoStyler* SyntaxStyles() const { return style_.data(); }

    long CursorLine() const;
    long CursorColumn() const;  // in bytes of the line as the file holds it
    long LineCount() const;     // 0 after loading an empty file
    std::string LineBytes(long line) const;  // without its line end
    std::string TextBytes() const;           // the lines joined by their line ends

    // The editor's position of column `column` of `line`; at a border between two rows
    // the start of the later one, or with `atRowEnd` the end of the earlier one.
    long PositionOf(long line, long column, bool atRowEnd = false) const;

    // Marks the text for colouring anew; the whole text is coloured only as it is shown.
    void recolor(int start = 0, int end = -1) override;

    int UndoLimit() const { return undo_.Limit(); }
    bool CanUndoStep() const;

public slots:
    void undo() override;
    void redo() override;
    void copy() override;

signals:
    // The cursor's line or column changed, whatever moved it (keys, mouse, a find, the
    // reset of a load). Also once after a load when the number of lines differs from the
    // one last reported (so always after the first load), so that a status shows the
    // shown file's line count.
    void CursorChange();

    // A load that went on after LoadFromFile returned failed: "Cannot open file "<path>".
    // <reason>".
    void LoadFailed(const QString& message);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyLook();
    void FitGutter();
    void AttachLexer();
    void SetLexerAside(QsciLexer* wanted);
    void ShowLongLinesAsRows();
    void LabelShownRows();
    std::string_view DocumentText() const;
    long RowStart(long row) const;
    long RowEnd(long row) const;
    long LineOfPosition(long position) const;
    long ColumnOfPosition(long position) const;
    long RowColumn(long line, long index) const;
    long RowIndexOfColumn(long line, long column, bool atRowEnd) const;
    long LineLength(long line) const;
    bool Find(const FoldedPattern& pattern, long line, long column, long& start, long& end) const;
    long FindInLongLine(const FoldedPattern& pattern, long line, long column) const;
    void TakeOverUndoKeys();
    void NotifyIfCursorMoved();
    struct TReadText;
    static TReadText ReadText(const std::string& path, std::size_t limit, TDocumentMaker& documents);
    void ShowText(TReadText& read);
    void SelectMatch(long start, long end);
    void WidenScrollToShownLines();
    bool SelectionIs(long start, long end) const;
    void RevealMatchIfColoured();
    void OnModified(int type);
    void OnStyleDestroyed(QObject* style);

    TUndoBudget undo_{kUndoLimit};
    int gutterDigits_ = 0;

    // A file's text made into a document of the editor's, ready to be shown.
    struct TReadText {
        std::unique_ptr<TNewDocument> document;
        TViewerTextInfo info;
    };
    std::shared_ptr<TDocumentMaker> documents_;
    quint64 loadGeneration_ = 0;
    bool loading_ = false;

    TViewerRowMap rows_;
    std::vector<bool> rowLabelled_;  // rows whose gutter label is set, while lines are cut into rows
    int undoKeys_[2] = {0, 0};
    int redoKeys_[2] = {0, 0};
    int copyKeys_[2] = {0, 0};

    QPointer<TAdvCustomMemoStyler> style_;
    const QObject* styleKey_ = nullptr;  // style_ as it was set; QPointer is null by destruction
    std::unique_ptr<TMemoLexerCache> lexers_;

    long reportedLine_ = 0;
    long reportedColumn_ = 0;
    long reportedLineCount_ = -1;  // none reported yet
    bool holdsNoLines_ = false;  // an empty file was loaded and nothing typed since
    bool shownFromCp949_ = false;  // the file's bytes are CP949, shown decoded

    // A find that failed removed the selection: the selection then counts as line 0,
    // column 0 until the cursor or the anchor moves, although the cursor stays put.
    bool selectionCleared_ = false;
    // A match selected before colouring reached its line: shown again once it has.
    struct TPendingReveal {
        long start = -1;
        long end = -1;
        long lineEnd = -1;
    };
    TPendingReveal revealWhenColoured_;
    long clearedAnchor_ = 0;
    long clearedCaret_ = 0;
};

}  // namespace fif
