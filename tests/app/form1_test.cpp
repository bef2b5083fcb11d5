/*
 * Drives the main search window through Qt Test: its state at startup, its layout at the design
 * size, after enlarging and at the minimum size, splitter drags and collapse handles, Tab order, a
 * search from start to finish or cancel, error box texts, preview loading and its failures, status
 * bar panel widths, and folders that cannot be read. Each test builds its files in a fresh
 * TWindowTestHome created by init, gets its window from NewWindow so cleanup can delete it, and
 * usually starts a search and waits with WaitUntilIdle until the find button is enabled again.
 * cleanup deletes the window and waits for every TThread worker to end before it drops the home.
 * main gives up folder-reading rights before any thread starts, so every worker runs without them.
 */
#include "app/Form1.h"
#include "form1_controls.h"
#include "window_test_home.h"
#include "app/application.h"
#include "app/dock_splitter.h"
#include "app/error_box.h"
#include "app/status_bar.h"
#include "platform/file_opener.h"
#include "platform/thread_base.h"
#include "browser/shell_combo.h"
#include "browser/shell_list.h"
#include "browser/shell_tree.h"
#include "preview/adv_memo.h"
#include "preview/preview_load.h"
#include "results/result_grid.h"
#include "styles/memo_styler.h"
#include "styles/style_registry.h"

#include "../browser/unprivileged.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace fif;
using namespace fif::form1_controls;

namespace {

// Geometry of a widget in the window's coordinates.
QRect InWindow(QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

void WriteFile(const QString& path, const QByteArray& content) {
    // Missing parent folders are created first, so nested paths such as Desktop/sub/deep.pas can
    // be written in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open returns only from this helper and marks the test failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Sends raw mouse events straight to the handle: a press, moves to the midpoint and then the end,
// an optional Escape while the button is held, and a release. The pressed button stays LeftButton
// throughout, and the held-buttons state is NoButton only on the release.
void Drag(QWidget* handle, QPoint from, QPoint to, bool escapeBeforeRelease = false) {
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The global position comes from the handle's mapping, so both coordinates describe the
        // same point.
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    if (escapeBeforeRelease) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(handle, &escape);
    }
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsIdleWithItsInitialTexts();
    void designGeometry();
    void enlargingWidensOnlyTheRightColumnAndHeightensOnlyTheLowerBand();
    void splitterStopsAtThirtyPixels();
    void escapeCancelsASplitterDrag();
    void collapseHandleHidesAndRestoresTheRegion();
    void tabOrderRunsLowerBandUpperBandThenCombo();
    void searchRunsFromFindToFinished();
    void enterStartsASearchAndIsNotTyped();
    void enterWhileSearchingStartsNoSecondSearch();
    void cancelDuringTheWalkEndsWithNoRows();
    void cancelDuringTheScanKeepsTheRowsFound();
    void searchAtStartWalksTheDesktopFolder();
    void errorBoxText_data();
    void errorBoxText();
    void failureEscapingAHandlerIsShownAndTheProgramGoesOn();
    void closingDuringASearchEndsAtOnceAndTouchesNothing();
    void stylesAreRegisteredAtCreationAndReleasedAtClose();
    void clickOnARowShowsItsPathAndLoadsThePreview();
    void refusedThreadIsReportedAndFindWorksAgain();
    void textPanelsGrowToFitTheirTexts();
    void fileTooLargeToPreviewShowsTheErrorBoxAndKeepsTheShownFile();
    void readFailureOfALargeFileShowsTheErrorBox();
    void clickOnFindOrCancelLeavesTheFocusInTheSearchBoxUnselected();
    void tabKeyGoesFromTheCheckBoxToTheFileListNotThePathBox();
    void resultRowsAreSizedToTheirFontNotQtsDefaultSection();
    void unreadableFolderIsShownAsSuchAndPassedOverBySearch();
    void atTheMinimumSizeNoControlsOverlap();

private:
    TForm1* NewWindow();
    void WaitUntilIdle(TForm1* window);
    void MakeDesktopFiles(int count, int everyNthHits);

    std::unique_ptr<TWindowTestHome> home_;
    TForm1* window_ = nullptr;
    QStringList errors_;
};

// This window's opener requests are ignored; only errors_ is checked here.
void Form1Test::init() { home_ = std::make_unique<TWindowTestHome>(errors_, [](const QString&) {}); }

void Form1Test::cleanup() {
    delete window_;
    window_ = nullptr;
    // Waiting until no thread is running, before the home is dropped, keeps a search started by
    // the test from still running when its folders go.
    QTRY_COMPARE_WITH_TIMEOUT(TThread::RunningThreads(), 0, 20000);
    home_.reset();
}

// Stored in window_ so cleanup deletes it even when the test fails midway.
TForm1* Form1Test::NewWindow() { return window_ = ShowNewWindow(); }

void Form1Test::WaitUntilIdle(TForm1* window) {
    // Find (cxButton2) is disabled while a search runs, so its being enabled again marks the end;
    // slow searches get up to 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(cxButton2(window)->isEnabled(), 60000);
}

// File i holds a match when i % everyNthHits == 0. For example, 400 files with every 2nd matching
// give files 0, 2, …, 398, which is 200 matches. The match is written in capitals while tests
// search for "needle", so the search ignores case.
void Form1Test::MakeDesktopFiles(int count, int everyNthHits) {
    for (int i = 0; i < count; ++i)
        WriteFile(home_->FilePath(QStringLiteral("Desktop/f%1.pas").arg(i)),
                  i % everyNthHits == 0 ? "x\nbegin NEEDLE end\n" : "x\nnothing\n");
}

void Form1Test::startsIdleWithItsInitialTexts() {
    TForm1* w = NewWindow();
    // The global Form1 points to the window that was just created.
    QCOMPARE(Form1, w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(SearchEdit(w)));
    QVERIFY(cxButton2(w)->isEnabled());
    QVERIFY(!cxButton3(w)->isEnabled());
    QVERIFY(CHKBOX_SubDirectory(w)->isChecked());
    QCOMPARE(MaskEdit(w)->text(), QStringLiteral("*.pas"));
    QCOMPARE(SearchEdit(w)->text(), QString());
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("디렉토리"));
    QCOMPARE(dxStatusBar1(w)->PanelText(2), QString());
    QCOMPARE(cxTextEdit1(w)->text(), QString());
    QVERIFY(cxTextEdit1(w)->isReadOnly());
    QCOMPARE(cxTextEdit1(w)->font().family(), QStringLiteral("Liberation Sans"));
    // Pixel sizes are checked rather than point sizes, so the result does not depend on the
    // screen's DPI.
    QCOMPARE(cxTextEdit1(w)->font().pixelSize(), 11);
    QCOMPARE(dxStatusBar1(w)->font().pixelSize(), 11);
    QCOMPARE(cxProgressBar1(w)->Position(), 0.0);
    QCOMPARE(w->windowTitle(), QStringLiteral("화일에서 지정한 문자열 찾아 내기"));
    QCOMPARE(cxImageComboBox1(w)->currentText(), QStringLiteral("Icon"));
    QCOMPARE(cxButton1(w)->text(), QStringLiteral("다음 찾기"));
    QCOMPARE(cxButton1(w)->focusPolicy(), Qt::NoFocus);
}

void Form1Test::designGeometry() {
    TForm1* w = NewWindow();
    // At 942 × 538 the bands stack as follows: the combo bar from 0 to 25, the upper band from 25
    // to 168, a 6 px gap, the lower band from 174, and the status bar from 518 to 538. The grid is
    // 518 − 174 = 344 px high.
    QCOMPARE(w->size(), QSize(942, 538));
    QCOMPARE(InWindow(Panel9(w)), QRect(0, 0, 942, 25));
    QCOMPARE(InWindow(JamShellCombo1(w)), QRect(1, 1, 940, 23));  // inside the bevel, not over it
    QCOMPARE(InWindow(Panel1(w)), QRect(0, 25, 942, 143));
    QCOMPARE(InWindow(Panel2(w)), QRect(0, 174, 942, 364));
    QCOMPARE(InWindow(Panel3(w)).width(), 237);
    // The left column is 237 px wide and the right one starts at 243, leaving 6 px between them.
    QCOMPARE(InWindow(Panel4(w)).x(), 243);
    QCOMPARE(InWindow(Panel4(w)).width(), 699);
    QCOMPARE(InWindow(Panel5(w)).height(), 27);
    QCOMPARE(InWindow(cxGrid1(w)), QRect(0, 174, 237, 344));
    QCOMPARE(InWindow(Panel7(w)), QRect(243, 174, 699, 344));
    QCOMPARE(InWindow(Panel8(w)).height(), 27);
    QCOMPARE(InWindow(dxStatusBar1(w)), QRect(0, 518, 942, 20));

    const struct {
        QWidget* control;
        QRect place;
    } bar[] = {{MaskEdit(w), {0, 4, 121, 21}},        {SearchEdit(w), {127, 4, 187, 21}},
               {cxButton2(w), {320, 1, 75, 25}},      {cxButton3(w), {396, 1, 75, 25}},
               {CHKBOX_SubDirectory(w), {472, 3, 106, 21}}, {cxImageComboBox1(w), {584, 5, 111, 21}},
               {FindNextEdit(w), {0, 2, 187, 21}},    {cxButton1(w), {192, 0, 159, 25}}};
    // geometry() is relative to each control's parent panel, unlike InWindow, so these are places
    // inside the two bars.
    for (const auto& [control, place] : bar) QCOMPARE(control->geometry(), place);

    QCOMPARE(dxStatusBar1(w)->Panel(0)->width(), 50);
    QCOMPARE(dxStatusBar1(w)->Panel(2)->width(), 100);
    QCOMPARE(dxStatusBar1(w)->Panel(3)->width(), 300);
    // Panel 1 takes whatever width the three fixed panels leave.
    QVERIFY(dxStatusBar1(w)->Panel(1)->width() > 400);
}

void Form1Test::enlargingWidensOnlyTheRightColumnAndHeightensOnlyTheLowerBand() {
    TForm1* w = NewWindow();
    QWidget* widened[] = {Panel6(w), Panel7(w), dxStatusBar1(w)->Panel(1)};
    QWidget* kept[] = {Panel3(w), cxGrid1(w), dxStatusBar1(w)->Panel(0), dxStatusBar1(w)->Panel(2),
                       dxStatusBar1(w)->Panel(3)};
    QList<int> before, keptBefore;
    for (QWidget* part : widened) before << part->width();
    for (QWidget* part : kept) keptBefore << part->width();
    const int selectorX = cxImageComboBox1(w)->x();
    const int bandHeight = Panel1(w)->height(), gridHeight = cxGrid1(w)->height();

    w->resize(1042, 638);
    // The layout may follow the resize only after an event, so the first width is polled and the
    // rest are then checked directly.
    QTRY_COMPARE(Panel6(w)->width(), before[0] + 100);
    for (int i = 0; i < 3; ++i) QCOMPARE(widened[i]->width(), before[i] + 100);
    for (int i = 0; i < 5; ++i) QCOMPARE(kept[i]->width(), keptBefore[i]);
    // The size selector moves right with the enlarged width, while the mask box stays at the left
    // edge.
    QCOMPARE(cxImageComboBox1(w)->x(), selectorX + 100);
    QCOMPARE(MaskEdit(w)->x(), 0);
    QCOMPARE(Panel1(w)->height(), bandHeight);
    QCOMPARE(cxGrid1(w)->height(), gridHeight + 100);
    QCOMPARE(Panel7(w)->height(), gridHeight + 100);
    // All the extra height goes to the grid and the preview; the upper band and the status bar
    // keep theirs.
    QCOMPARE(dxStatusBar1(w)->height(), 20);
}

void Form1Test::splitterStopsAtThirtyPixels() {
    TForm1* w = NewWindow();
    struct {
        TcxSplitter* splitter;
        QWidget* region;
        bool horizontal;
    } cases[] = {
        {cxSplitter1(w), Panel3(w), true}, {cxSplitter2(w), Panel1(w), false}, {cxSplitter3(w), cxGrid1(w), true}};
    for (const auto& c : cases) {
        QWidget* handle = c.splitter->handle(1);
        // The horizontal cases grab the handle near its top.
        const QPoint grip(handle->width() / 2, 5);  // off the collapse handle's middle
        // A drag of 500 px goes well past any region's width, so the stop at kMinimumRegion is
        // what decides the result.
        const QPoint far = c.horizontal ? QPoint(-500, 5) : QPoint(3, -500);
        // The vertical splitter's handle is grabbed 3 px from its left end, at half its height.
        Drag(handle, c.horizontal ? grip : QPoint(3, handle->height() / 2), far);
        QCOMPARE(c.horizontal ? c.region->width() : c.region->height(), TcxSplitter::kMinimumRegion);
    }
}

void Form1Test::escapeCancelsASplitterDrag() {
    TForm1* w = NewWindow();
    QWidget* handle = cxSplitter1(w)->handle(1);
    // The same 100 px drag is made twice: with Escape before the release the width stays at 237,
    // and without Escape it becomes 237 + 100 = 337.
    Drag(handle, QPoint(3, 5), QPoint(103, 5), /*escapeBeforeRelease=*/true);
    QCOMPARE(Panel3(w)->width(), 237);
    Drag(handle, QPoint(3, 5), QPoint(103, 5));
    QCOMPARE(Panel3(w)->width(), 337);
}

void Form1Test::collapseHandleHidesAndRestoresTheRegion() {
    TForm1* w = NewWindow();
    for (auto [splitter, region] :
         {std::pair<TcxSplitter*, QWidget*>{cxSplitter1(w), Panel3(w)}, {cxSplitter3(w), cxGrid1(w)}}) {
        auto* handle = static_cast<TcxSplitterHandle*>(splitter->handle(1));
        const QPoint middle = handle->CollapseZone().center();
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, middle);
        // The first click on the collapse zone hides the region (width 0), and the second restores
        // its earlier 237 px.
        QTRY_COMPARE(region->width(), 0);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, middle);
        QTRY_COMPARE(region->width(), 237);
    }
    // The upper/lower splitter has an empty collapse zone, so it has no collapse handle.
    QVERIFY(cxSplitter2(w)->handle(1) &&
            static_cast<TcxSplitterHandle*>(cxSplitter2(w)->handle(1))->CollapseZone().isNull());
}

void Form1Test::tabOrderRunsLowerBandUpperBandThenCombo() {
    TForm1* w = NewWindow();
    // The list starts and ends with the find-next box, so the chain is checked to wrap around to
    // where it began.
    QWidget* expected[] = {FindNextEdit(w), AdvMemo1(w),   cxGrid1(w),          JamShellTree1(w),
                           cxButton2(w),    MaskEdit(w),   SearchEdit(w),       cxImageComboBox1(w),
                           cxButton3(w),    CHKBOX_SubDirectory(w), JamShellList1(w), JamShellCombo1(w),
                           FindNextEdit(w)};
    // Follow the chain of focusable widgets as Tab does.
    QWidget* at = FindNextEdit(w);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        QWidget* next = at->nextInFocusChain();
        // Widgets that Tab would skip, or that are not in the list, are passed over. A listed,
        // focusable widget that is reached too early stops the walk and fails the comparison
        // instead of being skipped. Coming back round to the start also stops the walk.
        while (next != expected[i] && next != at &&
               !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisible() &&
                 next->focusProxy() == nullptr &&
                 std::find(std::begin(expected), std::end(expected), next) != std::end(expected)))
            next = next->nextInFocusChain();
        QCOMPARE(next, expected[i]);
        at = next;
    }
}

void Form1Test::searchRunsFromFindToFinished() {
    MakeDesktopFiles(20, 1);
    // Three of the 20 matching files are overwritten without the needle, leaving 17. other.txt
    // holds the needle but is outside the "*.pas" mask.
    for (int i : {3, 7, 11}) WriteFile(home_->FilePath(QStringLiteral("Desktop/f%1.pas").arg(i)), "no match here");
    WriteFile(home_->FilePath(QStringLiteral("Desktop/other.txt")), "needle");
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    QTest::mouseClick(cxButton2(w), Qt::LeftButton);
    QVERIFY(!cxButton2(w)->isEnabled());
    QVERIFY(cxButton3(w)->isEnabled());
    // The counter reads current row / rows and starts at "1/0" as soon as the search begins.
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("1/0"));
    WaitUntilIdle(w);
    QCOMPARE(cxGrid1(w)->RecordCount(), 17);
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("1/17"));
    QVERIFY(!cxButton3(w)->isEnabled());
    QCOMPARE(cxProgressBar1(w)->Position(), 0.0);
    QCOMPARE(cxProgressBar1(w)->Max(), 19.0);
    const std::string desktop = home_->FilePath(QStringLiteral("Desktop/")).toStdString();
    // Column 1 holds each file's folder, with its trailing separator.
    for (int r = 0; r < 17; ++r) QCOMPARE(cxGrid1(w)->Value(r, 1), desktop);
}

void Form1Test::enterStartsASearchAndIsNotTyped() {
    MakeDesktopFiles(3, 1);
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    SearchEdit(w)->setFocus();
    QTest::keyClick(SearchEdit(w), Qt::Key_Return);
    QVERIFY(!cxButton2(w)->isEnabled());
    // Return started the search and was not typed into the box.
    QCOMPARE(SearchEdit(w)->text(), QStringLiteral("needle"));
    WaitUntilIdle(w);
    QCOMPARE(cxGrid1(w)->RecordCount(), 3);
    // Key_A without Shift is typed as a lowercase "a".
    QTest::keyClick(SearchEdit(w), Qt::Key_A);  // other keys are typed as usual
    QCOMPARE(SearchEdit(w)->text(), QStringLiteral("needlea"));
}

void Form1Test::enterWhileSearchingStartsNoSecondSearch() {
    MakeDesktopFiles(400, 2);  // 400 candidates with the 1 ms pause: the search runs a while
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    QTest::keyClick(SearchEdit(w), Qt::Key_Return);
    QVERIFY(!cxButton2(w)->isEnabled());
    // The second Return comes while Find is disabled, so only one worker thread runs.
    QTest::keyClick(SearchEdit(w), Qt::Key_Return);
    QCOMPARE(TThread::RunningThreads(), 1);
    QCOMPARE(SearchEdit(w)->text(), QStringLiteral("needle"));
    WaitUntilIdle(w);
    // 400 files with every 2nd matching give 200 rows.
    QCOMPARE(cxGrid1(w)->RecordCount(), 200);
}

void Form1Test::cancelDuringTheWalkEndsWithNoRows() {
    MakeDesktopFiles(50, 1);
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    // The worker waits for the root on this thread, so the stop lands before the walk
    // has taken its second entry.
    w->Button1Click();
    w->cxButton3Click();
    w->cxButton3Click();  // twice is as once
    WaitUntilIdle(w);
    QCOMPARE(cxGrid1(w)->RecordCount(), 0);
    // The counter still reads "1/0" after the cancel, since no row was found.
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("1/0"));
    QVERIFY(!cxButton3(w)->isEnabled());
}

void Form1Test::cancelDuringTheScanKeepsTheRowsFound() {
    MakeDesktopFiles(400, 1);
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    QTest::mouseClick(cxButton2(w), Qt::LeftButton);
    // Cancel is clicked only after at least one row has appeared, so the test cancels during the
    // scan.
    QTRY_VERIFY(cxGrid1(w)->RecordCount() >= 1);
    QTest::mouseClick(cxButton3(w), Qt::LeftButton);
    WaitUntilIdle(w);
    const int rows = cxGrid1(w)->RecordCount();
    // The rows found before the cancel are kept and counted, and the progress bar goes back to 0.
    QVERIFY(rows >= 1 && rows < 400);
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("1/%1").arg(rows));
    QCOMPARE(cxProgressBar1(w)->Position(), 0.0);
}

void Form1Test::searchAtStartWalksTheDesktopFolder() {
    // The file in Desktop/sub is found because searching subfolders is checked by default.
    // outside.pas sits in the home above the Desktop and must not be found.
    WriteFile(home_->FilePath(QStringLiteral("Desktop/sub/deep.pas")), "needle");
    WriteFile(home_->FilePath(QStringLiteral("outside.pas")), "needle");
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    w->Button1Click();
    WaitUntilIdle(w);
    QCOMPARE(cxGrid1(w)->RecordCount(), 1);
    QCOMPARE(cxGrid1(w)->Value(0, 1), home_->FilePath(QStringLiteral("Desktop/sub/")).toStdString());
}

void Form1Test::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A period is added after a message ending in a letter or a colon, but not after one ending in
    // ".", "!" or ")". An empty message stays empty.
    QTest::newRow("letter") << "Disk full" << "Disk full.";
    QTest::newRow("dot") << "Disk full." << "Disk full.";
    QTest::newRow("bang") << "Disk full!" << "Disk full!";
    QTest::newRow("parenthesis") << "Disk full (C)" << "Disk full (C)";
    QTest::newRow("colon") << "Reason:" << "Reason:.";
    QTest::newRow("korean") << QStringLiteral("오류") << QStringLiteral("오류.");
    QTest::newRow("empty") << "" << "";
}

void Form1Test::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

// A file that vanished after the search cannot be previewed: its failure is shown and the
// window goes on.
void Form1Test::failureEscapingAHandlerIsShownAndTheProgramGoesOn() {
    MakeDesktopFiles(1, 1);
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    w->Button1Click();
    WaitUntilIdle(w);
    const QString path = home_->FilePath(QStringLiteral("Desktop/f0.pas"));
    // The file is removed after the search, so clicking its row makes the preview fail.
    QVERIFY(QFile::remove(path));
    const QRect row = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(0, 0));
    QTest::mouseClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(errors_.size(), 1);
    // Exactly one error, carrying the path and the system's reason text.
    QCOMPARE(errors_[0], QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(path));
    QVERIFY(w->isVisible());
    QVERIFY(cxButton2(w)->isEnabled());
}

void Form1Test::closingDuringASearchEndsAtOnceAndTouchesNothing() {
    // 300 files with every 3rd matching; the same search is closed 15 times at different points.
    MakeDesktopFiles(300, 3);
    for (int round = 0; round < 15; ++round) {
        TForm1* w = NewWindow();
        SearchEdit(w)->setText(QStringLiteral("needle"));
        w->Button1Click();
        // Close at different points of the search: one file further each round (the first
        // round during the walk), or once the search has ended.
        QTRY_VERIFY_WITH_TIMEOUT(cxProgressBar1(w)->Position() >= round || cxButton2(w)->isEnabled(), 20000);
        w->close();
        QVERIFY(!w->isVisible());
        // The test deletes the window itself and clears window_, so cleanup does not delete it a
        // second time.
        delete w;
        window_ = nullptr;
        // Deleting the window sets the global Form1 back to null.
        QCOMPARE(Form1, nullptr);
    }
    QTRY_COMPARE_WITH_TIMEOUT(TThread::RunningThreads(), 0, 20000);
}

void Form1Test::stylesAreRegisteredAtCreationAndReleasedAtClose() {
    TForm1* w = NewWindow();
    QVERIFY(StyleRegistryEntries());
    // The registry holds 13 entries while the window is open.
    QCOMPARE(StyleRegistryEntries()->size(), std::size_t(13));
    QCOMPARE(FindStyleForExtension(".pas"), Styler(w, "AdvPascalMemoStyler1"));
    w->close();
    QVERIFY(!Styler(w, "AdvPascalMemoStyler1") && !Styler(w, "AdvHTMLMemoStyler1") && !Styler(w, "AdvPHPMemoStyler1"));
    QVERIFY(Styler(w, "AdvWebMemoStyler1"));  // not registered: it goes with the window
    // After the close, ".pas" no longer maps to any style.
    QCOMPARE(FindStyleForExtension(".pas"), nullptr);
}

void Form1Test::clickOnARowShowsItsPathAndLoadsThePreview() {
    MakeDesktopFiles(3, 1);
    TForm1* w = NewWindow();
    // (20, 200) lies in the empty grid, so the click selects no row.
    QTest::mouseClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    QCOMPARE(FindNextEdit(w)->text(), QString());  // an empty list: the release changes nothing
    SearchEdit(w)->setText(QStringLiteral("needle"));
    w->Button1Click();
    WaitUntilIdle(w);
    const QRect row = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(1, 0));
    QTest::mouseClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    const int record = cxGrid1(w)->FocusedRecord();
    QCOMPARE(record, 1);
    // The path box shows the folder (column 1) followed by the name (column 0).
    const QString path = QString::fromStdString(cxGrid1(w)->Value(1, 1) + cxGrid1(w)->Value(1, 0));
    QCOMPARE(cxTextEdit1(w)->text(), path);
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("2/3"));
    QCOMPARE(FindNextEdit(w)->text(), QStringLiteral("needle"));
    QCOMPARE(dxStatusBar1(w)->PanelText(2), QStringLiteral("2 / 2 - 7"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(AdvMemo1(w)));
}

void Form1Test::refusedThreadIsReportedAndFindWorksAgain() {
    MakeDesktopFiles(2, 1);
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    // Threads are refused only for the duration of this click, so the later search can start its
    // worker.
    TThread::RefuseThreadsForTesting(true);
    QTest::mouseClick(cxButton2(w), Qt::LeftButton);  // the failure reaches the error box
    TThread::RefuseThreadsForTesting(false);
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].startsWith(QStringLiteral("Thread creation error: ")), qPrintable(errors_[0]));
    QVERIFY(cxButton2(w)->isEnabled());
    QVERIFY(!cxButton3(w)->isEnabled());
    // Clicking the disabled Cancel must do nothing, as no worker is left over from the refused
    // start.
    QTest::mouseClick(cxButton3(w), Qt::LeftButton);  // disabled, and there is no stale worker
    w->Button1Click();
    WaitUntilIdle(w);
    QCOMPARE(cxGrid1(w)->RecordCount(), 2);
}

// A disabled button hands the keyboard focus on to the next control, which would be the
// mask box with its text selected: the next thing typed would replace the mask.
void Form1Test::clickOnFindOrCancelLeavesTheFocusInTheSearchBoxUnselected() {
    // 200 files give a search long enough to still be running when the focus is checked.
    MakeDesktopFiles(200, 2);
    TForm1* w = NewWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(SearchEdit(w)));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("needle"));
    QTest::mouseClick(cxButton2(w), Qt::LeftButton);
    QVERIFY(!cxButton2(w)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(SearchEdit(w)));
    QVERIFY(!SearchEdit(w)->hasSelectedText());
    QVERIFY(!MaskEdit(w)->hasSelectedText());

    QTest::mouseClick(cxButton3(w), Qt::LeftButton);
    WaitUntilIdle(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(SearchEdit(w)));
    QVERIFY(!SearchEdit(w)->hasSelectedText());
    // Typing continues at the end of the search text and does not reach the mask.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("s"));
    QCOMPARE(SearchEdit(w)->text(), QStringLiteral("needles"));
    QCOMPARE(MaskEdit(w)->text(), QStringLiteral("*.pas"));
}

// The order that Tab follows, as a user pressing it sees it; the read-only path box in the
// status bar is reached with the mouse, not between the check box and the file list.
void Form1Test::tabKeyGoesFromTheCheckBoxToTheFileListNotThePathBox() {
    TForm1* w = NewWindow();
    cxGrid1(w)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cxGrid1(w)));
    // The shell tree, list and combo can hold the focus in an inner widget, so a focused widget is
    // mapped to the shell control that contains it.
    const auto owner = [&](QWidget* focus) -> QWidget* {
        for (QWidget* control : {static_cast<QWidget*>(JamShellTree1(w)), static_cast<QWidget*>(JamShellList1(w)),
                                 static_cast<QWidget*>(JamShellCombo1(w))})
            if (focus == control || control->isAncestorOf(focus)) return control;
        return focus;
    };
    QWidget* expected[] = {JamShellTree1(w),    cxButton2(w),     MaskEdit(w),       SearchEdit(w),
                           cxImageComboBox1(w), CHKBOX_SubDirectory(w), JamShellList1(w), JamShellCombo1(w),
                           FindNextEdit(w)};  // Cancel is disabled: skipped
    // Starting from the grid, each Tab must reach the next control in the list.
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(owner(QApplication::focusWidget())->objectName(), next->objectName());
    }
    CHKBOX_SubDirectory(w)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Shift+Tab from the control after the check box must land back on the check box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(CHKBOX_SubDirectory(w)));
    QVERIFY(cxTextEdit1(w)->focusPolicy() & Qt::ClickFocus);  // still selectable with the mouse
}

void Form1Test::resultRowsAreSizedToTheirFontNotQtsDefaultSection() {
    MakeDesktopFiles(40, 1);
    TForm1* w = NewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    w->Button1Click();
    WaitUntilIdle(w);
    const int row = cxGrid1(w)->rowHeight(0);
    const int text = cxGrid1(w)->fontMetrics().height();
    // The row height must fit the font's text height plus 2 px and be no more than 20 px.
    QVERIFY2(row >= text + 2 && row <= 20, qPrintable(QStringLiteral("row %1, text %2").arg(row).arg(text)));
    // Row 39 matches row 0, so every row has the same height.
    QCOMPARE(cxGrid1(w)->rowHeight(39), row);
    // At the design size the 344-pixel pane shows about sixteen rows, not ten.
    QVERIFY(cxGrid1(w)->viewport()->height() / row >= 15);
}

void Form1Test::unreadableFolderIsShownAsSuchAndPassedOverBySearch() {
    WriteFile(home_->FilePath(QStringLiteral("Desktop/open/a.pas")), "needle");
    WriteFile(home_->FilePath(QStringLiteral("Desktop/locked/b.pas")), "needle");
    WriteFile(home_->FilePath(QStringLiteral("Desktop/z.pas")), "needle");
    const QByteArray locked = QFile::encodeName(home_->FilePath(QStringLiteral("Desktop/locked")));
    // Mode 0 takes away every permission on the folder.
    QCOMPARE(::chmod(locked.constData(), 0), 0);
    // Read rights are given back when the test ends, so the home and its folders can be removed.
    const auto unlock = qScopeGuard([&] { ::chmod(locked.constData(), 0755); });
    // If the folder can still be opened, this process does not lose read access through
    // permissions, and the test is skipped.
    if (DIR* dir = ::opendir(locked.constData())) {
        ::closedir(dir);
        QSKIP("this process reads folders whatever their permissions");
    }
    TForm1* w = NewWindow();
    QVERIFY(JamShellCombo1(w)->GoToText(QString::fromUtf8(locked)));
    // The file list shows its unreadable-folder note for the locked folder and clears it again for
    // the Desktop.
    QTRY_COMPARE_WITH_TIMEOUT(JamShellList1(w)->BodyNote(), QStringLiteral("<읽을 수 없는 폴더>"), 20000);
    QVERIFY(JamShellCombo1(w)->GoToText(home_->FilePath(QStringLiteral("Desktop"))));
    QTRY_COMPARE_WITH_TIMEOUT(JamShellList1(w)->BodyNote(), QString(), 20000);

    SearchEdit(w)->setText(QStringLiteral("needle"));
    w->Button1Click();
    WaitUntilIdle(w);
    // a.pas and z.pas are found; b.pas inside the locked folder is passed over.
    QCOMPARE(cxGrid1(w)->RecordCount(), 2);
    QCOMPARE(dxStatusBar1(w)->PanelText(0), QStringLiteral("1/2"));
}

// Shrunk as far as it goes, every control of the window still has a place of its own: the
// lower band's and the browser's wholly inside their panels, and none over another. (The
// search bar's controls keep their fixed places; a narrow bar cuts off the last of them.)
void Form1Test::atTheMinimumSizeNoControlsOverlap() {
    TForm1* w = NewWindow();
    const QSize minimum = w->minimumSize();
    QVERIFY(minimum.width() > 0 && minimum.height() > 0);
    QVERIFY(minimum.width() <= 942 && minimum.height() <= 538);
    // Asking for 1 × 1 leaves the window at its minimum size.
    w->resize(1, 1);
    QTRY_COMPARE(w->size(), minimum);
    QTRY_COMPARE(Panel1(w)->height(), 143);  // the upper band keeps its height
    const QList<QWidget*> searchBar{MaskEdit(w), SearchEdit(w), cxButton2(w), cxButton3(w), CHKBOX_SubDirectory(w),
                                    cxImageComboBox1(w)};
    QList<QWidget*> whole{FindNextEdit(w), cxButton1(w),     cxGrid1(w),       AdvMemo1(w),
                          JamShellTree1(w), JamShellList1(w), JamShellCombo1(w)};
    // The four status bar panels also have to lie wholly inside the bar.
    for (int panel = 0; panel < 4; ++panel) whole << dxStatusBar1(w)->Panel(panel);
    const QString size = QStringLiteral(" at %1x%2").arg(minimum.width()).arg(minimum.height());
    for (QWidget* control : whole) {
        const QRect place = InWindow(control);
        // Each control must have a place that is not empty and lies wholly inside its parent.
        QVERIFY2(!place.isEmpty() && InWindow(control->parentWidget()).contains(place),
                 qPrintable(control->objectName() + size));
    }
    const QList<QWidget*> all = whole + searchBar;
    for (QWidget* control : all) {
        // What shows of the control: the part inside its panel.
        const QRect shown = InWindow(control) & InWindow(control->parentWidget());
        for (QWidget* other : all) {
            if (other == control) continue;
            QVERIFY2(!shown.intersects(InWindow(other) & InWindow(other->parentWidget())),
                     qPrintable(control->objectName() + " / " + other->objectName() + size));
        }
    }
}

int main(int argc, char** argv) {
    fif::testing_support::GiveUpReadingAnyFolder();  // before any thread: the workers inherit it
    // The offscreen platform lets the windows be created with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

// The status bar's stand-in for Tahoma was so much wider that "1,235 / 5,200 - 10" lost its
// column in the 100-pixel panel 2; with Tahoma, a file of a million lines or more still
// lost it, and the counter of a million rows read "1/100000" in its 50 pixels. A text panel
// grows for such a text, taking the room from the path box, and is never narrower than it
// was laid out.
void Form1Test::textPanelsGrowToFitTheirTexts() {
    TForm1* w = NewWindow();
    // The font family is checked only where the Tahoma file is installed.
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        QCOMPARE(dxStatusBar1(w)->font().family(), QStringLiteral("Tahoma"));
    // Entry 1 is never read; it is there so that laidOut[index] works for panels 0 and 2.
    const int laidOut[] = {50, 0, 100};  // the widths of panels 0 and 2
    const int pathBoxWidth = dxStatusBar1(w)->Panel(1)->width();
    const struct {
        int panel;
        QString text;
    } cases[] = {
        {0, QStringLiteral("1000000/1000000")},
        {0, QStringLiteral("999999/1000000")},
        {2, QStringLiteral("5,200 / 5,200 - 100")},
        {2, QStringLiteral("1,200,001 / 1,200,001 - 12")},
        {0, QStringLiteral("12345678/12345678")},
        {2, QStringLiteral("9,999,999 / 9,999,999 - 1,234,567")},
        {0, QStringLiteral("1/0")},
        {2, QStringLiteral("1 / 1 - 1")},
    };
    for (const auto& [index, text] : cases) {
        dxStatusBar1(w)->SetPanelText(index, text);
        QWidget* panel = dxStatusBar1(w)->Panel(index);
        auto* label = panel->findChild<QLabel*>();
        QVERIFY(label);
        const int advance = QFontMetrics(label->font()).horizontalAdvance(text);
        const auto room = [label] {
            // The room is the label's width left after its contents margins, both side margins and
            // any indent.
            return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        };
        QTRY_VERIFY2(advance <= room(), qPrintable(QStringLiteral("%1: %2 px of text in %3 px")
                                                      .arg(text)
                                                      .arg(advance)
                                                      .arg(room())));
        QVERIFY(panel->width() >= laidOut[index]);
        // The path box gave up what the two panels took beyond their widths.
        const int taken =
            dxStatusBar1(w)->Panel(0)->width() - laidOut[0] + dxStatusBar1(w)->Panel(2)->width() - laidOut[2];
        QTRY_COMPARE(dxStatusBar1(w)->Panel(1)->width(), pathBoxWidth - taken);
    }
    QCOMPARE(dxStatusBar1(w)->Panel(0)->width(), 50);
    QCOMPARE(dxStatusBar1(w)->Panel(2)->width(), 100);
}

// A file of gigabytes was read whole into the preview, until the machine ran out of memory.
void Form1Test::fileTooLargeToPreviewShowsTheErrorBoxAndKeepsTheShownFile() {
    const QString folder = home_->FilePath(QStringLiteral("Desktop/"));
    WriteFile(folder + QStringLiteral("shown.txt"), "shown needle\n");
    WriteFile(folder + QStringLiteral("huge.txt"), "needle\n");
    // The file is made one byte larger than the preview limit; only its size matters here.
    QVERIFY(QFile::resize(folder + QStringLiteral("huge.txt"), static_cast<qint64>(PreviewSizeLimit()) + 1));
    TForm1* w = NewWindow();
    for (const char* name : {"shown.txt", "huge.txt"}) {
        const int record = cxGrid1(w)->RecordCount();
        // The rows are added straight to the grid, with no search, so the file stays over the
        // limit.
        cxGrid1(w)->AppendRecord();
        cxGrid1(w)->SetValue(record, 0, name);
        cxGrid1(w)->SetValue(record, 1, folder.toStdString());
    }
    SearchEdit(w)->setText(QStringLiteral("needle"));
    // The grid's model shows the added rows only later, so the test polls for them.
    QTRY_COMPARE(cxGrid1(w)->model()->rowCount(), 2);
    const auto clickRow = [w](int row) {
        const QRect rect = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(row, 0));
        // QVERIFY inside the lambda returns only from the lambda, so a missing row shows up later
        // as a failed comparison.
        QVERIFY(rect.isValid());
        QTest::mouseClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    clickRow(0);
    QTRY_COMPARE(AdvMemo1(w)->LineBytes(0), std::string("shown needle"));
    QVERIFY(errors_.isEmpty());
    clickRow(1);
    QCOMPARE(
        errors_,
        QStringList{QStringLiteral("Cannot open file \"%1huge.txt\". The file is too large to preview.").arg(folder)});
    // After the failure the preview still holds the earlier file, with its one line.
    QCOMPARE(AdvMemo1(w)->LineBytes(0), std::string("shown needle"));
    QCOMPARE(AdvMemo1(w)->LineCount(), 1L);
}

// A large file is read on a thread; its read failing there reached no error box.
void Form1Test::readFailureOfALargeFileShowsTheErrorBox() {
    const QString folder = home_->FilePath(QStringLiteral("Desktop/"));
    // A 6 MiB file (6 << 20 bytes) is large enough to be read on a thread in chunks.
    WriteFile(folder + QStringLiteral("large.txt"), QByteArray(6 << 20, 'x'));
    const std::string path = (folder + QStringLiteral("large.txt")).toStdString();
    TPreviewLoad::SetChunkHookForTesting(
        [path](const std::string& read, std::uint64_t offset) { return read == path && offset >= (2 << 20) ? EIO : 0; });
    // The hook is removed when the test ends, even after a failure, so later tests read files
    // normally.
    const auto unhook = qScopeGuard([] { TPreviewLoad::SetChunkHookForTesting(nullptr); });
    TForm1* w = NewWindow();
    cxGrid1(w)->AppendRecord();
    cxGrid1(w)->SetValue(0, 0, "large.txt");
    cxGrid1(w)->SetValue(0, 1, folder.toStdString());
    QTRY_COMPARE(cxGrid1(w)->model()->rowCount(), 1);
    const QRect rect = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(0, 0));
    QTest::mouseClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The read runs on a thread, so the test polls up to 30 s for the one error.
    QTRY_COMPARE_WITH_TIMEOUT(errors_.size(), 1, 30000);
    QCOMPARE(errors_[0], QStringLiteral("Cannot open file \"%1\". %2.")
                             .arg(QString::fromStdString(path), QString::fromStdString(std::generic_category().message(EIO))));
    QCOMPARE(AdvMemo1(w)->LineCount(), 1L);
    // After the failed read the preview is left with one line and is no longer loading.
    QVERIFY(!AdvMemo1(w)->IsLoading());
}

#include "form1_test.moc"
