#include "preview/adv_memo.h"

#include "platform/qt_text.h"
#include "preview/memo_lexer_cache.h"
#include "preview/preview_cp949.h"
#include "preview/preview_file.h"
#include "preview/preview_find.h"
#include "preview/preview_fonts.h"
#include "preview/preview_text.h"
#include "text/text_rules.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QThread>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace fif {
namespace {

constexpr QColor kTextColor{0, 0, 0};
constexpr QColor kPaperColor{255, 255, 255};
constexpr QColor kRightMarginColor{226, 226, 226};
constexpr QColor kSelectionText{255, 255, 255};
constexpr QColor kSelectionBack{0, 0, 128};  // navy
constexpr int kLineNumberMargin = 0;
constexpr int kLineNumberDigits = 5;
constexpr int kLineNumberPadding = 4;  // pixels beside the digits
constexpr int kChangeNotices = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
// Files up to this size are loaded at once (a few tens of milliseconds); larger ones on a
// thread.
constexpr std::size_t kLoadAtOnceBytes = std::size_t(4) << 20;
// Text coloured at once on the way to a match: a few milliseconds' work.
constexpr std::size_t kColourAtOnceBytes = std::size_t(1) << 20;

std::string OpenFailure(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\". " + reason;
}

// A key as QsciCommand writes it: the key code with the modifier bits.
int CommandKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return event.key() | static_cast<int>(modifiers);
}

// The editor's own accessible reports the cursor as a character count from the start of
// the text, which it finds by walking every character before the cursor each time the
// view updates: half a second at the end of a 100 MB file, on every paint. The viewer
// is described as a plain editable widget instead.
QAccessibleInterface* MemoAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TAdvMemo::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
    return nullptr;
}

}  // namespace

TAdvMemo::TAdvMemo(QWidget* parent)
    : QsciScintilla(parent),
      lexers_(std::make_unique<TMemoLexerCache>(ViewerFont(InstalledFamily(kViewerFontName), kViewerFontPixels))) {
    static const bool accessibleInstalled = (QAccessible::installFactory(MemoAccessible), true);
    Q_UNUSED(accessibleInstalled);
    // The document holds the file's bytes; Scintilla shows valid UTF-8 as text and each
    // byte outside it as a box with its hex value, and counts positions in bytes.
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    setCaretLineVisible(false);
    setFolding(NoFoldStyle);
    setBraceMatching(NoBraceMatch);
    setAutoIndent(false);
    // Completion and hints are never offered, so nothing is inserted on its own.
    setAutoCompletionSource(AcsNone);
    setCallTipsStyle(CallTipsNone);
    setTabWidth(kTabSize);
    setIndentationsUseTabs(false);  // the Tab key types spaces, as a load turns tabs into spaces
    setEdgeMode(EdgeLine);
    setEdgeColumn(kRightMargin);
    setEdgeColor(kRightMarginColor);
    setSelectionForegroundColor(kSelectionText);
    setSelectionBackgroundColor(kSelectionBack);
    SendScintilla(SCI_HIDESELECTION, 1L);  // until the viewer has the focus
    setColor(kTextColor);
    setPaper(kPaperColor);
    setMarginLineNumbers(kLineNumberMargin, true);
    for (int margin = 1; margin < margins(); ++margin) setMarginWidth(margin, 0);
    // The frame every other view of the window has.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ApplyLook();
    TakeOverUndoKeys();

    documents_ = std::make_shared<TDocumentMaker>(this);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        LabelShownRows();
        FitGutter();
        NotifyIfCursorMoved();
    });
    // Plain text keeps the style every byte gets when it is inserted; the text asked for is
    // marked styled without touching it, which a large file needs (styling 100 MB byte by
    // byte takes the better part of a second).
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) {
        if (!lexer()) SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(position));
    });
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, [this] { RevealMatchIfColoured(); });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) { OnModified(type); });
    // Only the notices before a change are asked for. With the notice of a change made,
    // the editor also tells its accessible where the change lies as a character count
    // from the start of the text, which it finds by walking the whole text before it:
    // over a second per keystroke or undo at the end of a 100 MB file.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(kChangeNotices));
    // The shown lines keep their layout between paints: a keystroke or a move of the cursor
    // then lays out only the line it changed, not the whole page (a tenth of the time for a
    // page of long rows).
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
    // The horizontal scroll bar follows the widest line drawn so far.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
}

TAdvMemo::~TAdvMemo() {
    // A reader still at work makes no document for an editor that is gone.
    documents_->EditorGone();
    // Detach the lexer while it still exists; the cache goes before the editor does.
    setLexer(nullptr);
}

// The look that a lexer change resets: the fonts of plain text and of the line numbers.
void TAdvMemo::ApplyLook() {
    const auto styleFont = [this](int style, const QFont& font) {
        SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(style), font.family().toUtf8().constData());
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(style),
                      static_cast<long>(font.pointSizeF() * static_cast<double>(SC_FONT_SIZE_MULTIPLIER)));
        SendScintilla(SCI_STYLESETBOLD, static_cast<unsigned long>(style), static_cast<long>(font.bold()));
        SendScintilla(SCI_STYLESETITALIC, static_cast<unsigned long>(style), static_cast<long>(font.italic()));
    };
    // With a lexer, text before the shown lines is coloured in idle time, so that the
    // view can be drawn at once; plain text needs no colouring at all.
    SendScintilla(SCI_SETIDLESTYLING,
                  static_cast<unsigned long>(lexer() ? SC_IDLESTYLING_TOVISIBLE : SC_IDLESTYLING_NONE));
    if (!lexer()) {
        styleFont(STYLE_DEFAULT, ViewerFont(InstalledFamily(kViewerFontName), kViewerFontPixels));
        SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(STYLE_DEFAULT), kTextColor);
        SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_DEFAULT), kPaperColor);
        SendScintilla(SCI_STYLECLEARALL);
    }
    styleFont(STYLE_LINENUMBER, ViewerFont(InstalledFamily(kGutterFontName), kGutterFontPixels));
    gutterDigits_ = 0;
    FitGutter();
}

// The gutter is as wide as the largest line number needs, and never narrower than five
// digits.
void TAdvMemo::FitGutter() {
    int digits = kLineNumberDigits;
    for (long lines = SendScintilla(SCI_GETLINECOUNT) / 100000; lines > 0; lines /= 10) ++digits;
    if (digits == gutterDigits_) return;
    gutterDigits_ = digits;
    const long digitsWidth =
        SendScintilla(SCI_TEXTWIDTH, static_cast<uintptr_t>(STYLE_LINENUMBER), std::string(digits, '9').c_str());
    setMarginWidth(kLineNumberMargin, static_cast<int>(digitsWidth) + kLineNumberPadding);
}

// Scintilla undoes on its own keys without asking; the keys are moved here so that every
// undo and redo goes through the limit.
void TAdvMemo::TakeOverUndoKeys() {
    const auto takeOver = [this](QsciCommand::Command command, int (&keys)[2]) {
        QsciCommand* binding = standardCommands()->find(command);
        if (!binding) return;
        keys[0] = binding->key();
        keys[1] = binding->alternateKey();
        binding->setKey(0);
        binding->setAlternateKey(0);
    };
    takeOver(QsciCommand::Undo, undoKeys_);
    takeOver(QsciCommand::Redo, redoKeys_);
    takeOver(QsciCommand::SelectionCopy, copyKeys_);
}

void TAdvMemo::keyPressEvent(QKeyEvent* event) {
    const int key = CommandKey(*event);
    const auto bound = [key](const int (&keys)[2]) { return key != 0 && (key == keys[0] || key == keys[1]); };
    if (bound(undoKeys_)) {
        undo();
        event->accept();
    } else if (bound(redoKeys_)) {
        redo();
        event->accept();
    } else if (bound(copyKeys_)) {
        copy();
        event->accept();
    } else {
        QsciScintilla::keyPressEvent(event);
    }
}

void TAdvMemo::undo() {
    if (!undo_.CanUndo() || !SendScintilla(SCI_CANUNDO)) return;
    SendScintilla(SCI_UNDO);
    undo_.Undone();
}

void TAdvMemo::redo() {
    if (!undo_.CanRedo() || !SendScintilla(SCI_CANREDO)) return;
    SendScintilla(SCI_REDO);
    undo_.Redone();
}

// The line ends between the rows of a long line are no part of the file's text, so they
// are not copied either.
void TAdvMemo::copy() {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    if (rows_.Empty() || caret == anchor) {
        QsciScintilla::copy();
        return;
    }
    const long from = std::min(caret, anchor), to = std::max(caret, anchor);
    const long firstLine = LineOfPosition(from), lastLine = LineOfPosition(to);
    std::string bytes;
    for (long line = firstLine; line <= lastLine; ++line) {
        const std::string lineBytes = LineBytes(line);
        const std::size_t start = line == firstLine ? static_cast<std::size_t>(ColumnOfPosition(from)) : 0;
        const std::size_t end = line == lastLine ? static_cast<std::size_t>(ColumnOfPosition(to)) : lineBytes.size();
        if (line > firstLine) bytes += '\n';
        bytes.append(lineBytes, start, end - start);
    }
    QApplication::clipboard()->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool TAdvMemo::CanUndoStep() const { return undo_.CanUndo() && SendScintilla(SCI_CANUNDO) != 0; }

void TAdvMemo::OnModified(int type) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    if (type & SC_MOD_BEFOREINSERT) holdsNoLines_ = false;
    // Each change the user makes counts as a step; undo and redo make none. The editor
    // may merge several into one step of its own (typing), so this counts at least as
    // many steps as it holds, and the newest kUndoLimit of its steps stay undoable.
    if (type & SC_PERFORMED_USER) undo_.Recorded();
}

void TAdvMemo::focusInEvent(QFocusEvent* event) {
    SendScintilla(SCI_HIDESELECTION, 0L);
    QsciScintilla::focusInEvent(event);
}

void TAdvMemo::focusOutEvent(QFocusEvent* event) {
    SendScintilla(SCI_HIDESELECTION, 1L);
    QsciScintilla::focusOutEvent(event);
}

long TAdvMemo::RowStart(long row) const { return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(row)); }

long TAdvMemo::RowEnd(long row) const { return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(row)); }

long TAdvMemo::LineOfPosition(long position) const {
    return rows_.LineOfRow(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

// Columns count the line's bytes; the line ends between its rows are no part of it.
long TAdvMemo::ColumnOfPosition(long position) const {
    const long row = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long first = rows_.FirstRowOf(rows_.LineOfRow(row));
    return position - RowStart(first) - (row - first);
}

// The column at which row `index` of `line` begins.
long TAdvMemo::RowColumn(long line, long index) const {
    const long first = rows_.FirstRowOf(line);
    return RowStart(first + index) - RowStart(first) - index;
}

// The row of `line` that holds `column`; at a border between two rows the later one,
// unless `atRowEnd` asks for the end of the earlier one.
long TAdvMemo::RowIndexOfColumn(long line, long column, bool atRowEnd) const {
    long low = 0, high = rows_.RowsOf(line) - 1;
    while (low < high) {
        const long middle = (low + high + 1) / 2;
        const long start = RowColumn(line, middle);
        if (start < column || (start == column && !atRowEnd))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

long TAdvMemo::PositionOf(long line, long column, bool atRowEnd) const {
    const long index = RowIndexOfColumn(line, column, atRowEnd);
    return RowStart(rows_.FirstRowOf(line) + index) + column - RowColumn(line, index);
}

long TAdvMemo::LineLength(long line) const {
    const long first = rows_.FirstRowOf(line);
    const long rows = rows_.RowsOf(line);
    return RowEnd(first + rows - 1) - RowStart(first) - (rows - 1);
}

long TAdvMemo::CursorLine() const { return LineOfPosition(SendScintilla(SCI_GETCURRENTPOS)); }

long TAdvMemo::CursorColumn() const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    if (!shownFromCp949_) return ColumnOfPosition(caret);
    // A file in code page 949 is shown decoded: count the file's bytes of the line up to
    // the cursor, row by row (a row never splits a character).
    const long caretRow = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    long column = 0;
    for (long row = rows_.FirstRowOf(rows_.LineOfRow(caretRow)); row <= caretRow; ++row) {
        const long start = RowStart(row);
        const long end = row == caretRow ? caret : RowEnd(row);
        const char* text = reinterpret_cast<const char*>(SendScintilla(
            SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
        column += Cp949Column(std::string_view(text, static_cast<std::size_t>(end - start)));
    }
    return column;
}

long TAdvMemo::LineCount() const {
    if (holdsNoLines_ && SendScintilla(SCI_GETLENGTH) == 0) return 0;
    return SendScintilla(SCI_GETLINECOUNT) - rows_.ExtraRows();
}

std::string TAdvMemo::LineBytes(long line) const {
    if (line < 0 || line >= SendScintilla(SCI_GETLINECOUNT) - rows_.ExtraRows()) return {};
    const std::string_view text = DocumentText();
    std::string bytes;
    const long first = rows_.FirstRowOf(line);
    for (long row = first; row < first + rows_.RowsOf(line); ++row)
        bytes.append(text.substr(static_cast<std::size_t>(RowStart(row)),
                                 static_cast<std::size_t>(RowEnd(row) - RowStart(row))));
    return bytes;
}

std::string TAdvMemo::TextBytes() const {
    if (rows_.Empty()) return std::string(DocumentText());
    std::string text;
    for (long line = 0, lines = LineCount(); line < lines; ++line) {
        if (line > 0) text += '\n';
        text += LineBytes(line);
    }
    return text;
}

std::string_view TAdvMemo::DocumentText() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    const char* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return std::string_view(text, static_cast<std::size_t>(length));
}

void TAdvMemo::NotifyIfCursorMoved() {
    const long line = CursorLine();
    const long column = CursorColumn();
    if (line == reportedLine_ && column == reportedColumn_) return;
    reportedLine_ = line;
    reportedColumn_ = column;
    reportedLineCount_ = LineCount();
    emit CursorChange();
}

void TAdvMemo::LoadFromFile(const std::string& path, std::function<void()> loaded) {
    SendScintilla(SCI_AUTOCCANCEL);
    SendScintilla(SCI_CALLTIPCANCEL);
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    undo_.Clear();
    SendScintilla(SCI_GOTOPOS, 0UL);
    selectionCleared_ = false;
    // The reset is reported while the old lines are still shown.
    NotifyIfCursorMoved();

    // A load still under way is dropped, and so is its text when it comes.
    ++loadGeneration_;
    loading_ = false;
    const std::size_t limit = PreviewSizeLimit();
    try {
        if (CheckPreviewFile(path, limit) <= kLoadAtOnceBytes) {
            TReadText read = ReadText(path, limit, *documents_);
            ShowText(read);
            if (loaded) loaded();
            return;
        }
    } catch (const TPreviewReadError& error) {
        throw std::runtime_error(OpenFailure(path, error.what()));
    }

    // A large file is read, cut into lines and stored in a document of its own on a thread,
    // while the window goes on answering and showing the old text; then the new document
    // takes the old one's place at once. Meanwhile the find finds nothing.
    loading_ = true;
    auto read = std::make_shared<TReadText>();
    auto error = std::make_shared<std::string>();
    QThread* reader = QThread::create([path, limit, documents = documents_, read, error] {
        try {
            *read = ReadText(path, limit, *documents);
        } catch (const TPreviewReadError& readError) {
            *error = OpenFailure(path, readError.what());
        } catch (const std::bad_alloc&) {
            *error = OpenFailure(path, "The file is too large to preview");
        }
    });
    reader->setObjectName(QStringLiteral("preview reader"));
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    connect(reader, &QThread::finished, this, [this, generation = loadGeneration_, read, error, loaded] {
        if (generation != loadGeneration_) return;
        loading_ = false;
        if (!error->empty()) {
            emit LoadFailed(QString::fromStdString(*error));
            return;
        }
        ShowText(*read);
        read->document.reset();
        if (loaded) loaded();
    });
    reader->start();
}

bool TAdvMemo::IsLoading() const { return loading_; }

// Reads the file's text into a new document. Safe on any thread.
TAdvMemo::TReadText TAdvMemo::ReadText(const std::string& path, std::size_t limit, TDocumentMaker& documents) {
    TReadText read;
    read.info = PrepareViewerText(
        path, limit,
        [&](std::size_t bytes) {
            read.document = documents.Create(bytes);
            if (!read.document) throw TPreviewReadError("The viewer is gone");
        },
        [&](std::string_view piece) { read.document->Append(piece); });
    read.document->Document();
    return read;
}

// Shows the document read for a file in place of the old text, which goes with it. The
// new text is no undo step, and the cursor stands at its start.
void TAdvMemo::ShowText(TReadText& read) {
    // The old text goes first. Attaching a lexer clears the styles of the whole text shown,
    // which for a large text takes long, so the lexer is attached while the editor shows
    // an empty one. Our lexers colour what the editor asks them to, whichever document it
    // shows, so the new document then needs no more.
    SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
    rows_ = TViewerRowMap(read.info.longLines);
    rowLabelled_.clear();
    AttachLexer();
    SendScintilla(SCI_SETDOCPOINTER, 0UL, read.document->Document());
    // What each document holds of its own.
    setUtf8(true);
    setEolMode(EolUnix);
    setTabWidth(kTabSize);
    setIndentationsUseTabs(false);
    shownFromCp949_ = read.info.fromCp949;
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    undo_.Clear();
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    selectionCleared_ = false;
    ShowLongLinesAsRows();
    FitGutter();
    holdsNoLines_ = read.info.lineCount == 0;
    NotifyIfCursorMoved();
    // The cursor stays at the start, so nothing above reported the new line count.
    if (LineCount() != reportedLineCount_) {
        reportedLineCount_ = LineCount();
        emit CursorChange();
    }
}

// A text holding lines cut into rows cannot be edited (an edit would have to keep the
// rows apart from the lines), is shown without colours, and numbers the first row of
// each line in the gutter, as the lines are numbered, leaving its other rows unnumbered.
void TAdvMemo::ShowLongLinesAsRows() {
    SendScintilla(SCI_SETREADONLY, static_cast<unsigned long>(!rows_.Empty()));
    rowLabelled_.clear();
    if (rows_.Empty()) {
        SendScintilla(SCI_SETMARGINTYPEN, static_cast<unsigned long>(kLineNumberMargin),
                      static_cast<long>(SC_MARGIN_NUMBER));
    } else {
        SendScintilla(SCI_SETMARGINTYPEN, static_cast<unsigned long>(kLineNumberMargin),
                      static_cast<long>(SC_MARGIN_RTEXT));
        rowLabelled_.assign(static_cast<std::size_t>(SendScintilla(SCI_GETLINECOUNT)), false);
        LabelShownRows();
    }
    AttachLexer();
}

// Row labels are set as rows come into view: a text of many lines needs only a page of them.
void TAdvMemo::LabelShownRows() {
    if (rowLabelled_.empty()) return;
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long end = std::min(static_cast<long>(rowLabelled_.size()), first + SendScintilla(SCI_LINESONSCREEN) + 2);
    for (long row = std::max(0L, first); row < end; ++row) {
        if (rowLabelled_[static_cast<std::size_t>(row)]) continue;
        rowLabelled_[static_cast<std::size_t>(row)] = true;
        const long line = rows_.LineOfRow(row);
        if (rows_.FirstRowOf(line) != row) continue;
        SendScintilla(SCI_MARGINSETTEXT, static_cast<unsigned long>(row), std::to_string(line + 1).c_str());
        SendScintilla(SCI_MARGINSETSTYLE, static_cast<unsigned long>(row), static_cast<long>(STYLE_LINENUMBER));
    }
}

void TAdvMemo::AttachLexer() {
    QsciLexer* wanted = style_ && rows_.Empty() ? lexers_->LexerFor(*style_) : nullptr;
    if (wanted == lexer()) return;
    setLexer(wanted);
    ApplyLook();
}

long TAdvMemo::FindTextFromCursor(const QString& text, int options) {
    Q_UNUSED(options);  // forward and find-next search alike
    if (text.isEmpty() || loading_) return -1;
    const FoldedPattern pattern(BytesFromText(text));

    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    long selectionStart = std::min(caret, anchor);
    long selectionEnd = std::max(caret, anchor);
    if (selectionCleared_ && caret == clearedCaret_ && anchor == clearedAnchor_) selectionStart = selectionEnd = 0;

    // Start after the selection when it lies on the cursor's line, else at that line's start.
    const long line = LineOfPosition(caret);
    long fromLine = line;
    long fromColumn = 0;
    if (LineOfPosition(selectionStart) == line && LineOfPosition(selectionEnd) == line) {
        const long endColumn = ColumnOfPosition(selectionEnd);
        if (LineLength(line) > endColumn)
            fromColumn = endColumn;
        else
            fromLine = line + 1;
    }

    long start = -1, end = -1;
    if (!pattern.MatchesNothing() && !Find(pattern, fromLine, fromColumn, start, end)) start = -1;
    if (start < 0) {
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
        selectionCleared_ = true;
        clearedCaret_ = clearedAnchor_ = caret;
        return -1;
    }
    SelectMatch(start, end);
    NotifyIfCursorMoved();
    // The match's place in the text of the file's lines.
    // The match's place in the file's lines joined: the line ends between rows before it
    // are one per row beyond the first of each line.
    return start - (SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)) - LineOfPosition(start));
}

// The first occurrence at or after column `column` of `line`, as positions of the
// editor's text [start, end). Lines held whole, one per row, are searched in one piece up
// to the next long line; a long line is searched across its rows.
bool TAdvMemo::Find(const FoldedPattern& pattern, long line, long column, long& start, long& end) const {
    const std::string_view text = DocumentText();
    const long lines = LineCount();
    while (line < lines) {
        const long nextLong = rows_.NextLongLine(line);
        if (nextLong != line) {
            const std::size_t to =
                nextLong < 0 ? text.size() : static_cast<std::size_t>(RowStart(rows_.FirstRowOf(nextLong)));
            const std::size_t found =
                FindAtCharacterStart(pattern, text.substr(0, to), static_cast<std::size_t>(PositionOf(line, column)));
            if (found != std::string_view::npos) {
                start = static_cast<long>(found);
                end = start + static_cast<long>(pattern.Size());
                return true;
            }
            if (nextLong < 0) return false;
            line = nextLong;
            column = 0;
        }
        const long found = FindInLongLine(pattern, line, column);
        if (found >= 0) {
            start = PositionOf(line, found);
            end = PositionOf(line, found + static_cast<long>(pattern.Size()), true);
            return true;
        }
        ++line;
        column = 0;
    }
    return false;
}

// Searches a line held as rows in windows of about a megabyte of its bytes, each window
// carrying on far enough into the next to see an occurrence that straddles them. Rows
// begin on a character, and so do the windows.
long TAdvMemo::FindInLongLine(const FoldedPattern& pattern, long line, long column) const {
    constexpr std::size_t kWindowBytes = std::size_t(1) << 20;
    const std::string_view text = DocumentText();
    const long first = rows_.FirstRowOf(line);
    const long rows = rows_.RowsOf(line);
    const auto rowText = [&](long index) {
        const long start = RowStart(first + index);
        return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(RowEnd(first + index) - start));
    };
    long index = RowIndexOfColumn(line, column, false);
    std::size_t from = static_cast<std::size_t>(column - RowColumn(line, index));
    std::string window;
    while (index < rows) {
        const long windowColumn = RowColumn(line, index);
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

// Selects [start, end) with the cursor at the start, bringing the match into view: a
// match outside the shown lines is brought to the middle of the view.
void TAdvMemo::SelectMatch(long start, long end) {
    const long line = SendScintilla(SCI_LINEFROMPOSITION, start);
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long shown = std::max(1L, SendScintilla(SCI_LINESONSCREEN));
    // No wrapping and no folding: a document line is one line of the view.
    if (line < first || line >= first + shown)
        SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, line - shown / 2)));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(end), start);
    // A line is placed by the widths of its styles: laid out before it is coloured, a match
    // far to the right is scrolled to where the coloured line no longer reaches (string and
    // comment fonts are narrower). The match's line is coloured first when that is quick,
    // else the match is brought into view again once colouring has reached it.
    revealWhenColoured_ = {};
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const long styledTo = SendScintilla(SCI_GETENDSTYLED);
    if (lexer() && styledTo < lineEnd) {
        if (static_cast<std::size_t>(lineEnd - styledTo) <= kColourAtOnceBytes)
            SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(styledTo), lineEnd);
        else
            revealWhenColoured_ = {start, end, lineEnd};
    }
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(end), start);
    // The horizontal scroll bar follows the lines drawn so far, and Qt shows it only on the
    // next turn of the event loop: it then takes a row's height from a view already placed,
    // covering the match's row when that is the last one shown. The scroll width is made to
    // reach the shown lines' ends now, so that the bar comes at once, and the match is
    // brought into the view that is left then, unless something else moved it meanwhile.
    WidenScrollToShownLines();
    QMetaObject::invokeMethod(
        this,
        [this, start, end] {
            if (SelectionIs(start, end)) SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(end), start);
        },
        Qt::QueuedConnection);
    selectionCleared_ = false;
}

// Whether the cursor stands at `start` and the anchor at `end`, as a find leaves them.
bool TAdvMemo::SelectionIs(long start, long end) const {
    return SendScintilla(SCI_GETCURRENTPOS) == start && SendScintilla(SCI_GETANCHOR) == end;
}

// Brings the match of the last find into view again once the colouring done in idle time
// has reached its line, unless the user has moved the selection meanwhile.
void TAdvMemo::RevealMatchIfColoured() {
    const TPendingReveal match = revealWhenColoured_;
    if (match.start < 0) return;
    if (!SelectionIs(match.start, match.end)) {
        revealWhenColoured_ = {};
        return;
    }
    if (SendScintilla(SCI_GETENDSTYLED) < match.lineEnd) return;
    revealWhenColoured_ = {};
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(match.end), match.start);
}

// Widens the scroll width to the ends of the lines shown, as drawing them will.
void TAdvMemo::WidenScrollToShownLines() {
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long last = std::min(SendScintilla(SCI_GETLINECOUNT), first + SendScintilla(SCI_LINESONSCREEN) + 1);
    const long textLeft = SendScintilla(SCI_POINTXFROMPOSITION, 0UL, SendScintilla(SCI_POSITIONFROMLINE, first)) +
                          SendScintilla(SCI_GETXOFFSET);
    long widest = 0;
    for (long row = first; row < last; ++row)
        widest = std::max(widest, SendScintilla(SCI_POINTXFROMPOSITION, 0UL, RowEnd(row)));
    widest += SendScintilla(SCI_GETXOFFSET) - textLeft;
    if (widest > SendScintilla(SCI_GETSCROLLWIDTH))
        SendScintilla(SCI_SETSCROLLWIDTH, static_cast<unsigned long>(widest));
}

void TAdvMemo::SetSyntaxStyles(TAdvCustomMemoStyler* style) {
    if (style == styleKey_ && style == style_.data()) return;
    style_ = style;
    styleKey_ = style;
    if (style) connect(style, &QObject::destroyed, this, &TAdvMemo::OnStyleDestroyed, Qt::UniqueConnection);
    QsciLexer* wanted = style && rows_.Empty() ? lexers_->LexerFor(*style) : nullptr;
    if (wanted && SendScintilla(SCI_GETLENGTH) > static_cast<long>(kLoadAtOnceBytes)) {
        SetLexerAside(wanted);
        return;
    }
    setLexer(wanted);
    ApplyLook();
}

// Attaching a lexer clears the style of each byte of the text shown, one by one: over a
// tenth of a second for 100 MB, when a file of another style is about to replace it. The
// lexer is attached while the editor shows an empty text instead; the text comes back with
// its selection and place, marked uncoloured from its start, and is coloured as it is
// shown (see ApplyLook).
void TAdvMemo::SetLexerAside(QsciLexer* wanted) {
    void* shown = SendScintillaPtrResult(SCI_GETDOCPOINTER);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long xOffset = SendScintilla(SCI_GETXOFFSET);
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, shown);
    SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
    setLexer(wanted);
    ApplyLook();
    SendScintilla(SCI_SETDOCPOINTER, 0UL, shown);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, shown);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(first));
    SendScintilla(SCI_SETXOFFSET, static_cast<unsigned long>(xOffset));
    recolor();
}

void TAdvMemo::OnStyleDestroyed(QObject* style) {
    if (style == styleKey_) {
        style_ = nullptr;
        styleKey_ = nullptr;
        setLexer(nullptr);
        ApplyLook();
    }
    lexers_->Forget(style);
}

// A lexer change asks for the whole text to be coloured at once; marking it unstyled
// instead lets the editor colour only what it shows.
void TAdvMemo::recolor(int start, int end) {
    if (start == 0 && end == -1) {
        SendScintilla(SCI_STARTSTYLING, 0UL);
        viewport()->update();
        return;
    }
    QsciScintilla::recolor(start, end);
}

}  // namespace fif
