#pragma once

#include "preview/adv_memo_undo_budget.h"
#include "preview/preview_find.h"
#include "preview/preview_rows.h"
#include "preview/preview_text.h"
#include "styles/memo_styler.h"

#include <Qsci/qsciscintilla.h>

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

class QtDispatcher;
class TDocumentMaker;
class TMemoLexerCache;
class TPreviewLoad;
struct TLoadOutcome;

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
// only a way of showing it: lines, columns, the find and the line count are the file's
// (see TViewerRowMap). A text holding such a line is read-only and shown without colours.
//
// Scintilla keeps the whole undo history; only the newest kUndoLimit steps can be undone,
// by the menu and the keys alike.
//
// The class's work is kept in one file per job: its making, look and style in adv_memo.cpp;
// its text as the file's lines and the cursor in adv_memo_text.cpp; undo, redo and copy in
// adv_memo_edit.cpp; loading in adv_memo_load.cpp; the find and bringing its match into view
// in adv_memo_find.cpp.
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

    // Called once a load has ended: with an empty text when the file is shown, else with
    // why it failed, "Cannot open file "<path>". <reason>".
    using LoadDone = std::function<void(const QString& failure)>;

    // Loads the file at `path` (bytes, as the file system takes them) to be shown in
    // `style` (none: plain), then calls `done`. First collapses the selection, clears the
    // undo history and puts the cursor at line 0, column 0. A file of a few megabytes is
    // loaded before this returns; a larger one on a thread, the window answering and the
    // old text shown meanwhile, whole, until the new text takes its place at once. A load
    // that fails changes nothing more: the old text stays, in its own style. A new load
    // abandons one under way, whose `done` is then never called.
    void LoadFromFile(const std::string& path, TAdvCustomMemoStyler* style, LoadDone done = {});
    bool IsLoading() const { return loading_ != nullptr; }

    // Finds `text` from the cursor forward, with ASCII letters' case ignored, starting
    // after the selection when it lies on the cursor's line and at the start of that
    // line otherwise; does not wrap. Found: selects the match with the cursor at its
    // start, brings it into view and returns its position in the whole text (>= 0). Not
    // found: removes the selection, leaves the cursor and returns -1. An empty text
    // returns -1 and changes nothing; so does any text while a load is under way.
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

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The shown document's rows, as the editor places them.
    class TShownRows : public TRowPositions {
    public:
        explicit TShownRows(const QsciScintillaBase& editor) : editor_(editor) {}
        long RowStart(long row) const override;
        long RowEnd(long row) const override;
        long RowOfPosition(long position) const override;

    private:
        const QsciScintillaBase& editor_;
    };

    // The look and the style (adv_memo.cpp).
    void ApplyLook();
    void FitGutter();
    void TakeStyle(TAdvCustomMemoStyler* style);
    void AttachLexer();
    void SetLexerAside(QsciLexer* wanted);
    void OnStyleDestroyed(QObject* style);
    void ShowLongLinesAsRows();
    void LabelShownRows();
    // The text and the cursor (adv_memo_text.cpp).
    std::string_view DocumentText() const;
    long LineOfPosition(long position) const;
    long ColumnOfPosition(long position) const;
    void NotifyIfCursorMoved();
    // Editing (adv_memo_edit.cpp).
    void TakeOverUndoKeys();
    void OnModified(int type);
    // Loading (adv_memo_load.cpp).
    void Finish(const std::shared_ptr<TPreviewLoad>& load);
    void ShowText(TLoadOutcome& outcome, TAdvCustomMemoStyler* style);
    // The find and its match (adv_memo_find.cpp).
    struct TFindStart {
        long caret;
        long line;                 // the cursor's line
        long selectionStart = -1;  // the selection's columns when it lies on that line, else -1
        long selectionEnd = -1;
    };
    TFindStart FindStart() const;
    long TakeFound(const std::optional<TTextRange>& match, long caret);
    void SelectMatch(const TTextRange& match);
    void ColourThrough(long position);
    void RevealPendingMatch(bool drawn);
    void ScrollToShow(const TTextRange& match);
    bool SelectionIs(const TTextRange& range) const;
    bool ScrollBarSettled() const;

    TUndoBudget undo_{kUndoLimit};
    int gutterDigits_ = 0;

    // The load under way, with what it is to show and whom to tell.
    struct TLoading {
        std::shared_ptr<TPreviewLoad> load;
        QPointer<TAdvCustomMemoStyler> style;
        LoadDone done;
    };
    std::unique_ptr<TLoading> loading_;
    std::shared_ptr<TDocumentMaker> documents_;
    std::shared_ptr<QtDispatcher> dispatcher_;  // hands a reader's outcome to this thread
    std::chrono::steady_clock::time_point lastReaderStart_;

    TViewerRowMap rows_;
    TShownRows shownRows_{*this};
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
    long clearedAnchor_ = 0;
    long clearedCaret_ = 0;
    // The match of the last find, while it waits to be brought into view where it stays.
    std::optional<TTextRange> reveal_;
};

}  // namespace fif
