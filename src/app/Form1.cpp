#include "app/Form1.h"

#include "app/accessibility.h"
#include "app/dock_splitter.h"
#include "app/error_box.h"
#include "app/fonts.h"
#include "app/passing_note.h"
#include "app/result_menu.h"
#include "app/status_bar.h"
#include "app/window_colours.h"
#include "browser/shell_combo.h"
#include "browser/shell_link.h"
#include "browser/shell_list.h"
#include "browser/shell_tree.h"
#include "platform/file_opener.h"
#include "platform/qt_dispatcher.h"
#include "platform/qt_text.h"
#include "preview/adv_memo.h"
#include "preview/preview_pane.h"
#include "results/result_grid.h"
#include "search/MyThread.h"
#include "styles/style_catalogue.h"
#include "styles/style_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace fif {

TForm1* Form1 = nullptr;

namespace {

const QColor kInactiveFocusedRow(128, 128, 255);  // the result list's focused row while it lacks the focus
const QString kNoFurtherMatch = QStringLiteral("더 이상 찾을 수 없습니다");

QWidget* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFlat(true);
    // A flat button still shows where it is: a thin frame, darker while pressed.
    button->setStyleSheet(FlatButtonStyleSheet(button->palette()));
    return button;
}

QVBoxLayout* FillLayout(QWidget* panel, int margin = 0) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return layout;
}


}  // namespace

TForm1::TForm1() {
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    // An abandoned search may still ask the dispatcher for calls, which it refuses once
    // the window has closed.
    dispatcher_ = QtDispatcher::Create(this);
    CreateControls();
    LayOut();
    WireEvents();
    WireKeys();
    SetTabOrder();
    FormCreate();
    DescribeForScreenReaders(*this);
}

TForm1::~TForm1() {
    dispatcher_->CloseAndDetach();  // also when the window is destroyed without being closed
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("화일에서 지정한 문자열 찾아 내기"));
    // The size is the client area's; the position is the frame's, as move() places it.
    resize(942, 538);
    move(195, 273);
    setAutoFillBackground(true);

    Panel2 = MakePanel(this, "Panel2");
    Panel1 = MakePanel(this, "Panel1");
    Panel3 = MakePanel(Panel1, "Panel3");
    Panel4 = MakePanel(Panel1, "Panel4");
    Panel5 = MakePanel(Panel4, "Panel5");
    Panel6 = MakePanel(Panel4, "Panel6");
    Panel7 = MakePanel(Panel2, "Panel7");
    Panel8 = MakePanel(Panel7, "Panel8");
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(1);
    Panel9 = bevel;
    Panel9->setObjectName(QStringLiteral("Panel9"));

    AdvMemo1 = new TAdvMemo(Panel7);
    AdvMemo1->setObjectName(QStringLiteral("AdvMemo1"));

    const TStyleCatalogue styles = CreateStyleCatalogue(this);
    QPointer<TAdvCustomMemoStyler>* members[] = {&AdvPascalMemoStyler1, &AdvWebMemoStyler1,      &AdvHTMLMemoStyler1,
                                                 &AdvJSMemoStyler1,     &AdvBasicMemoStyler1,    &AdvCSSMemoStyler1,
                                                 &AdvCSharpMemoStyler1, &AdvSQLMemoStyler1,      &AdvPythonMemoStyler1,
                                                 &AdvPerlMemoStyler1,   &AdvEmoticonMemoStyler1, &AdvINIMemoStyler1,
                                                 &AdvXMLMemoStyler1,    &AdvPHPMemoStyler1};
    for (std::size_t i = 0; i < styles.size(); ++i) *members[i] = styles[i];

    cxButton2 = MakeButton(QStringLiteral("찾기"), Panel5);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxSplitter1 = new TcxSplitter(Qt::Horizontal, true, Panel1);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxButton1 = MakeButton(QStringLiteral("다음 찾기"), Panel8);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setFocusPolicy(Qt::NoFocus);
    cxSplitter2 = new TcxSplitter(Qt::Vertical, false, this);
    cxSplitter2->setObjectName(QStringLiteral("cxSplitter2"));
    cxSplitter3 = new TcxSplitter(Qt::Horizontal, true, Panel2);
    cxSplitter3->setObjectName(QStringLiteral("cxSplitter3"));
    MaskEdit = new QLineEdit(QStringLiteral("*.pas"), Panel5);
    MaskEdit->setObjectName(QStringLiteral("MaskEdit"));
    SearchEdit = new QLineEdit(Panel5);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FindNextEdit = new QLineEdit(Panel8);
    FindNextEdit->setObjectName(QStringLiteral("FindNextEdit"));

    cxGrid1 = new TResultGrid(Panel2);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QFont cxStyle1 = fonts::Pixel(fonts::kTahoma, 13, true);
    cxGrid1->SetHeaderStyle(cxStyle1, palette().color(QPalette::WindowText));
    cxGrid1->SetInactiveStyle(kInactiveFocusedRow,
                              ReadableOn(kInactiveFocusedRow, palette().color(QPalette::HighlightedText)));

    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit1->setReadOnly(true);
    cxTextEdit1->setFont(fonts::Pixel(fonts::kArial, 11));
    cxTextEdit1->setFixedHeight(16);
    cxTextEdit1->setFrame(false);
    cxTextEdit1->setFocusPolicy(Qt::ClickFocus);  // selectable with the mouse, not a stop of Tab
    cxProgressBar1 = new TcxProgressBar(this);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    dxStatusBar1 = new TdxStatusBar(cxTextEdit1, cxProgressBar1, Panel2);
    dxStatusBar1->setObjectName(QStringLiteral("dxStatusBar1"));
    dxStatusBar1->setFont(fonts::Pixel(fonts::kTahoma, 11));
    dxStatusBar1->SetPanelText(0, QStringLiteral("디렉토리"));

    cxImageComboBox1 = new QComboBox(Panel5);
    cxImageComboBox1->setObjectName(QStringLiteral("cxImageComboBox1"));
    for (const char* item : {"Icon", "SmallIcon", "List", "Report"})
        cxImageComboBox1->addItem(QString::fromLatin1(item), cxImageComboBox1->count());
    cxImageComboBox1->setCurrentIndex(0);
    cxButton3 = MakeButton(QStringLiteral("취소"), Panel5);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setEnabled(false);

    // The folder browser: the three controls kept on one folder by the link. The tree and
    // the list take the system's font; the combo has its own.
    JamShellTree1 = new TJamShellTree(Panel3);
    JamShellTree1->setObjectName(QStringLiteral("JamShellTree1"));
    JamShellLink1 = new TJamShellLink(this);
    JamShellLink1->setObjectName(QStringLiteral("JamShellLink1"));
    JamShellList1 = new TJamShellList(Panel6);
    JamShellList1->setObjectName(QStringLiteral("JamShellList1"));
    JamShellCombo1 = new TJamShellCombo(Panel9);
    JamShellCombo1->setObjectName(QStringLiteral("JamShellCombo1"));
    JamShellCombo1->setFont(fonts::Pixel(fonts::kGulim, 12));
    JamShellTree1->SetShellLink(JamShellLink1);
    JamShellList1->SetShellLink(JamShellLink1);
    JamShellCombo1->SetShellLink(JamShellLink1);

    CHKBOX_SubDirectory = new QCheckBox(QStringLiteral("SubDirectory"), Panel5);
    CHKBOX_SubDirectory->setObjectName(QStringLiteral("CHKBOX_SubDirectory"));
    CHKBOX_SubDirectory->setChecked(true);

    preview_ = std::make_unique<TPreviewPane>(
        AdvMemo1, FindNextEdit, [](std::string_view extension) { return FindStyleForExtension(extension); },
        [this](const QString& text) { dxStatusBar1->SetPanelText(2, text); },
        [](const QString& message) { ShowErrorBox(message); });
    resultMenu_ = new TResultMenu(cxGrid1, this, [this] { cxGrid1TableView1DblClick(); });
    findNote_ = new TPassingNote(this);
    findNote_->setObjectName(QStringLiteral("FindNextNote"));
}

void TForm1::LayOut() {
    // Top to bottom: the path combo, the upper band, its splitter, the lower band.
    auto* form = FillLayout(this);
    Panel9->setFixedHeight(25);
    FillLayout(Panel9)->addWidget(JamShellCombo1);  // the frame's own width keeps it inside the bevel
    JamShellCombo1->setFixedHeight(23);
    form->addWidget(Panel9);
    form->addWidget(cxSplitter2, 1);
    cxSplitter2->SetParts(Panel1, Panel2, 143);

    // The upper band: the folder tree | the search bar over the file list.
    FillLayout(Panel1)->addWidget(cxSplitter1);
    FillLayout(Panel3)->addWidget(JamShellTree1);
    cxSplitter1->SetParts(Panel3, Panel4, 237);
    auto* right = FillLayout(Panel4);
    Panel5->setFixedHeight(27);
    right->addWidget(Panel5);
    right->addWidget(Panel6, 1);
    FillLayout(Panel6)->addWidget(JamShellList1);

    // The search bar's controls sit at fixed places; the view selector keeps its distance
    // from the right edge (see eventFilter).
    MaskEdit->setGeometry(0, 4, 121, 21);
    SearchEdit->setGeometry(127, 4, 187, 21);
    cxButton2->setGeometry(320, 1, 75, 25);
    cxButton3->setGeometry(396, 1, 75, 25);
    CHKBOX_SubDirectory->setGeometry(472, 3, 106, 21);
    cxImageComboBox1->setGeometry(584, 5, 111, 21);
    Panel5->installEventFilter(this);

    // The lower band: the result list | the find-next bar over the preview; the status
    // bar below both.
    auto* lower = FillLayout(Panel2);
    lower->addWidget(cxSplitter3, 1);
    lower->addWidget(dxStatusBar1);
    cxSplitter3->SetParts(cxGrid1, Panel7, 237);
    // The smallest lower band holds the find-next bar, some preview and the status bar. The
    // window is at least that band under an upper band of its design height, so shrinking
    // the window never squeezes the upper band; the minimum width follows from the parts.
    Panel7->setMinimumWidth(192 + 159);
    Panel2->setMinimumHeight(27 + TcxSplitter::kMinimumRegion + dxStatusBar1->height());
    setMinimumHeight(Panel9->height() + 143 + TcxSplitter::kThickness + Panel2->minimumHeight());
    auto* preview = FillLayout(Panel7);
    Panel8->setFixedHeight(27);
    preview->addWidget(Panel8);
    preview->addWidget(AdvMemo1, 1);
    FindNextEdit->setGeometry(0, 2, 187, 21);
    cxButton1->setGeometry(192, 0, 159, 25);
}

// A slot that runs a handler and shows its failure in the error box.
std::function<void()> TForm1::Guarded(void (TForm1::*handler)()) {
    return [this, handler] { RunHandler([&] { (this->*handler)(); }); };
}

void TForm1::WireEvents() {
    connect(cxButton2, &QPushButton::clicked, this, Guarded(&TForm1::Button1Click));
    connect(cxButton3, &QPushButton::clicked, this, Guarded(&TForm1::cxButton3Click));
    SearchEdit->installEventFilter(this);
    cxGrid1->installEventFilter(this);
    AdvMemo1->installEventFilter(this);
    connect(CHKBOX_SubDirectory, &QCheckBox::toggled, this,
            [this](bool checked) { subDirectory_->checked.store(checked, std::memory_order_relaxed); });
    connect(cxGrid1, &TResultGrid::FocusedRecordChanged, this,
            [this](int record) { RunHandler([&] { cxGrid1TableView1FocusedRecordChanged(record); }); });
    connect(cxGrid1, &TResultGrid::DblClick, this, Guarded(&TForm1::cxGrid1TableView1DblClick));
    connect(cxGrid1, &TResultGrid::MouseUp, this, Guarded(&TForm1::cxGrid1TableView1MouseUp));
    connect(cxButton1, &QPushButton::clicked, this, Guarded(&TForm1::fcShapeBtn1Click));
    connect(AdvMemo1, &TAdvMemo::CursorChange, this, Guarded(&TForm1::AdvMemo1CursorChange));
    connect(cxImageComboBox1, &QComboBox::currentIndexChanged, this,
            Guarded(&TForm1::cxImageComboBox1PropertiesChange));
    connect(cxGrid1, &TResultGrid::ContextMenuRequested, this,
            [this](const QPoint& at) { RunHandler([&] { resultMenu_->Popup(at); }); });
}

// Keys beyond the controls' own: F3 and Shift+F3 find on and back anywhere in the window,
// Enter in the find-next box finds on, Enter in the mask box searches as in the search box.
void TForm1::WireKeys() {
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            Guarded(&TForm1::fcShapeBtn1Click));
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            Guarded(&TForm1::FindPrevious));
    connect(FindNextEdit, &QLineEdit::returnPressed, this, Guarded(&TForm1::fcShapeBtn1Click));
    MaskEdit->installEventFilter(this);
}

void TForm1::SetTabOrder() {
    // The lower band first, then the upper band, then the path combo; within the search
    // bar Find comes first.
    QWidget* order[] = {FindNextEdit,   AdvMemo1,  cxGrid1,          JamShellTree1, cxButton2,
                        MaskEdit,       SearchEdit, cxImageComboBox1, cxButton3,     CHKBOX_SubDirectory,
                        JamShellList1, JamShellCombo1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    QWidget::setTabOrder(JamShellCombo1, FindNextEdit);
    SearchEdit->setFocus();
}

std::shared_ptr<Dispatcher> TForm1::UiDispatcher() { return dispatcher_; }
TResultView& TForm1::ResultView() { return *cxGrid1; }
TProgressBar& TForm1::ProgressBar() { return *cxProgressBar1; }

std::u16string TForm1::SelectedFolder() { return JamShellTree1->SelectedFolder().toStdU16String(); }

void TForm1::FormCreate() { BuildStyleRegistry(); }

void TForm1::BuildStyleRegistry() { fif::BuildStyleRegistry(*this); }

// The registered styles are destroyed here; the one "Web pages" style that is not
// registered goes with the window.
void TForm1::FormClose() { ReleaseStyleRegistry(); }

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        FormClose();
        // The running search is abandoned: asked to stop, and no call of it runs from now
        // on, so nothing can reach a control that is about to be destroyed.
        if (FSearchThread) FSearchThread->Terminate();
        FSearchThread = nullptr;
        dispatcher_->CloseAndDetach();
    }
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
        if (ResultListKey(*static_cast<QKeyEvent*>(event))) return true;
    } else if (watched == AdvMemo1 && event->type() == QEvent::KeyPress) {
        if (PreviewKey(*static_cast<QKeyEvent*>(event))) return true;
    } else if ((watched == SearchEdit || watched == MaskEdit) && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty()) {
            QChar key = text.front();
            RunHandler([&] { SearchEditKeyPress(key); });
            if (key.isNull()) return true;  // consumed: nothing is typed
        }
    } else if (watched == Panel5 && event->type() == QEvent::Resize) {
        // In a bar narrower than at the design size it stays clear of the check box.
        cxImageComboBox1->move(std::max(Panel5->width() - 115, 584), 5);
    }
    return QWidget::eventFilter(watched, event);
}

// Enter on the focused row loads the preview as a mouse release over the list does,
// Ctrl+Enter opens the file as a double-click does. Only those keys are taken; Space still
// types into the list's incremental search and the arrows only move the focus.
bool TForm1::ResultListKey(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool open = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !open) return false;
    // Without a focused row the path box may still name the file of an earlier search.
    if (cxGrid1->FocusedRecord() < 0) return false;
    // A held key would reload the preview, or start the program, once per repeat.
    if (key.isAutoRepeat()) return true;
    RunHandler([&] { open ? cxGrid1TableView1DblClick() : cxGrid1TableView1MouseUp(); });
    return true;
}

// The preview keeps Tab and Shift+Tab for typing, so Ctrl+Tab and Ctrl+Shift+Tab leave it,
// as they leave other editors; without them the keyboard could never get out.
bool TForm1::PreviewKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers != Qt::ControlModifier) return false;
    const bool backward =
        key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier));
    if (!backward && key.key() != Qt::Key_Tab) return false;
    // The window moves the focus along its tab order as it does for a plain Tab.
    QKeyEvent tab(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                  backward ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(this, &tab);
    return true;
}

void TForm1::WriteCounter(int position) {
    dxStatusBar1->SetPanelText(0, QStringLiteral("%1/%2").arg(position).arg(cxGrid1->RowsShown()));
}

// A button clicked with the mouse takes the focus, and when it is then disabled, Qt hands
// the focus on to the next control: Find to the mask box with its text selected, so the next
// thing typed would replace the mask. The focus goes back to the search box instead.
void TForm1::KeepFocusOffDisabledButton(QPushButton* button) {
    if (!button->hasFocus()) return;
    SearchEdit->setFocus(Qt::OtherFocusReason);
    SearchEdit->deselect();
}

void TForm1::Button1Click() {
    KeepFocusOffDisabledButton(cxButton2);
    cxButton2->setEnabled(false);
    cxButton3->setEnabled(true);
    cxGrid1->Clear();
    const std::string searchText = BytesFromText(SearchEdit->text());
    const std::string mask = BytesFromText(MaskEdit->text());
    try {
        FSearchThread = new TMyThread(*this, mask, searchText, [this](TThread* sender) { SearchFinished(sender); });
    } catch (...) {
        // No thread, so no search: back to idle, and no stale worker for Cancel.
        FSearchThread = nullptr;
        cxButton2->setEnabled(true);
        cxButton3->setEnabled(false);
        throw;
    }
    WriteCounter(1);
}

void TForm1::SearchEditKeyPress(QChar& key) {
    if (key != QChar(13)) return;
    key = QChar(0);
    if (cxButton2->isEnabled()) Button1Click();
}

void TForm1::cxButton3Click() {
    if (FSearchThread) FSearchThread->Terminate();
}

void TForm1::SearchFinished(TThread*) {
    cxGrid1->ShowAppendedRecords();  // the last rows are in the view before the counter
    cxButton2->setEnabled(true);
    KeepFocusOffDisabledButton(cxButton3);
    cxButton3->setEnabled(false);
    WriteCounter(1);
    FSearchThread = nullptr;  // it frees itself right after this returns
}

void TForm1::cxGrid1TableView1FocusedRecordChanged(int focusedRecord) {
    if (cxGrid1->RecordCount() == 0 || focusedRecord < 0) return;
    cxTextEdit1->setText(TextFromBytes(cxGrid1->FullPath(focusedRecord)));
    WriteCounter(focusedRecord + 1);
}

void TForm1::cxGrid1TableView1DblClick() {
    // An empty path box names no file: nothing to open. A missing opener, or one that
    // fails, is told in the error box.
    if (!cxTextEdit1->text().isEmpty()) OpenWithAssociatedProgram(cxTextEdit1->text(), this, ShowErrorBox);
}

void TForm1::cxGrid1TableView1MouseUp() {
    const int record = cxGrid1->FocusedRecord();
    if (cxGrid1->RecordCount() == 0 || record < 0) return;
    preview_->ShowRecord(cxGrid1->Value(record, 0), cxGrid1->Value(record, 1), SearchEdit->text());
}

void TForm1::fcShapeBtn1Click() { TellIfNoFurtherMatch(preview_->FindNext()); }

void TForm1::FindPrevious() { TellIfNoFurtherMatch(preview_->FindPrevious()); }

void TForm1::TellIfNoFurtherMatch(bool found) {
    // Nothing was looked for without a text, nor while a large file is still being read.
    if (found || FindNextEdit->text().isEmpty() || AdvMemo1->IsLoading()) {
        findNote_->hide();
        return;
    }
    findNote_->ShowUnder(FindNextEdit, kNoFurtherMatch);
}

void TForm1::AdvMemo1CursorChange() { preview_->CursorChanged(); }

void TForm1::cxImageComboBox1PropertiesChange() {
    JamShellList1->SetViewStyleValue(cxImageComboBox1->currentData().toInt());
}

}  // namespace fif
