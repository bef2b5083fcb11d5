#include "preview/adv_memo.h"

#include "platform/qt_dispatcher.h"
#include "preview/memo_lexer_cache.h"
#include "preview/preview_document.h"
#include "preview/preview_fonts.h"
#include "preview/preview_load.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <algorithm>
#include <memory>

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
// A text this large gets a new lexer beside it, not over it (see SetLexerAside).
constexpr long kLexerAsideBytes = long(4) << 20;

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

    documents_ = std::make_shared<TDocumentMaker>();
    dispatcher_ = QtDispatcher::Create(this);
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
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, [this] { RevealPendingMatch(true); });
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
    // A reader still at work hands nothing to a viewer that is gone, and makes no
    // document for it.
    if (loading_) loading_->load->Abandon();
    dispatcher_->CloseAndDetach();
    documents_->Close();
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

// Takes `style` as the one shown; a style destroyed while shown is dropped then.
void TAdvMemo::TakeStyle(TAdvCustomMemoStyler* style) {
    style_ = style;
    styleKey_ = style;
    if (style) connect(style, &QObject::destroyed, this, &TAdvMemo::OnStyleDestroyed, Qt::UniqueConnection);
}

void TAdvMemo::SetSyntaxStyles(TAdvCustomMemoStyler* style) {
    if (style == styleKey_ && style == style_.data()) return;
    TakeStyle(style);
    QsciLexer* wanted = style && rows_.Empty() ? lexers_->LexerFor(*style) : nullptr;
    if (wanted && SendScintilla(SCI_GETLENGTH) > kLexerAsideBytes) {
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

void TAdvMemo::focusInEvent(QFocusEvent* event) {
    SendScintilla(SCI_HIDESELECTION, 0L);
    QsciScintilla::focusInEvent(event);
}

void TAdvMemo::focusOutEvent(QFocusEvent* event) {
    SendScintilla(SCI_HIDESELECTION, 1L);
    QsciScintilla::focusOutEvent(event);
}

}  // namespace fif
