// The window as a screen reader sees it, on the offscreen platform: the accessible names
// and descriptions of its controls, the status panels, the result list's table and its
// focused cell, and the result list's keys for the preview and for opening a file.
// The offscreen platform has no accessibility bridge, so Qt sends no accessibility events
// here; the check under Xvfb with the AT-SPI bus listens for those.
#include "app/Form1.h"
#include "../app/form1_controls.h"
#include "app/application.h"
#include "app/status_bar.h"
#include "platform/file_opener.h"
#include "platform/thread_base.h"
#include "preview/adv_memo.h"
#include "results/result_grid.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace fif;
using namespace fif::form1_controls;

namespace {

// Returns a marker text instead of crashing when Qt has no interface, so a QCOMPARE reports it as
// a mismatch.
QString AccessibleText(QObject* object, QAccessible::Text which) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(which) : QStringLiteral("<no interface>");
}

// What a screen reader speaks as what the control is: the label that labels it if there
// is one (Qt names a combo box so on Linux), else its name.
QString SpokenName(QAccessibleInterface* iface) {
    // relations(Label) lists the interfaces that label this one; the first one's name is used.
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? iface->text(QAccessible::Name) : labels.front().first->text(QAccessible::Name);
}

void WriteFile(const QString& path, const QByteArray& content) {
    // Creates any missing parent folders first. A failing QVERIFY returns only from this helper,
    // so the calling test runs on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

// Qt Test calls init before each slot and cleanup after it, so every test gets a new home
// directory, a new window and an empty list of opened files. Each *_data slot feeds the rows of
// the slot of the same name.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAreNamedAndDescribed_data();
    void controlsAreNamedAndDescribed();
    void folderBrowserViewsShareTheirControlsName();
    void statusPanelsReadTheirTextsAndValue();
    void resultListExposesHeadersAndCells();
    void focusedRowIsTheAccessibleFocus();
    void resultListKeys_data();
    void resultListKeys();
    void enterWithoutAFocusedRowDoesNothing();
    void spaceStillTypesIntoTheIncrementalSearch();
    void previewIsLeftWithCtrlTab_data();
    void previewIsLeftWithCtrlTab();

private:
    TForm1* NewWindow();
    // Appends rows for files on the desktop folder (which the test writes) without a search.
    void AddRows(TForm1* window, const QStringList& names);
    void FocusRow(TForm1* window, int row);
    QString Desktop() const { return home_->filePath(QStringLiteral("Desktop/")); }

    // Replaced in each init. The previous QTemporaryDir removes its directory when the unique_ptr
    // destroys it.
    std::unique_ptr<QTemporaryDir> home_;
    TForm1* window_ = nullptr;
    // The paths handed to the file opener, recorded in place of opening them.
    QStringList opened_;
};

void AccessibilityTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
    // Points HOME at the new temporary directory and unsets the two XDG variables, so each test
    // starts from that directory rather than the environment it was started from.
    qputenv("HOME", home_->path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DESKTOP_DIR");
    QDir(home_->path()).mkpath(QStringLiteral("Desktop"));
    opened_.clear();
    // From here on the window's file opens only append to opened_. The lambda captures this, so
    // cleanup removes the hook.
    SetFileOpenerForTesting([this](const QString& path) { opened_ << path; });
}

void AccessibilityTest::cleanup() {
    // Deleting the window comes before the wait, so that the threads it started can end.
    delete window_;
    window_ = nullptr;
    // Waits up to 20 seconds until no TThread runs, so no worker from this test reaches into the
    // next one.
    QTRY_COMPARE_WITH_TIMEOUT(TThread::RunningThreads(), 0, 20000);
    SetFileOpenerForTesting(nullptr);
}

TForm1* AccessibilityTest::NewWindow() {
    window_ = new TForm1();
    // Key clicks and focus checks need an active window. A failed activation only warns, and the
    // assertions that follow then show what went wrong.
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_)) qWarning("window not active");
    return window_;
}

void AccessibilityTest::AddRows(TForm1* window, const QStringList& names) {
    TResultGrid* grid = cxGrid1(window);
    for (const QString& name : names) {
        WriteFile(Desktop() + name, "unit " + name.toUtf8() + ";\nbegin needle end.\n");
        // The record count before the append is the index of the new record.
        const int record = grid->RecordCount();
        grid->AppendRecord();
        grid->SetValue(record, 0, name.toStdString());
        grid->SetValue(record, 1, Desktop().toStdString());
    }
    // Appended records reach the model only after ShowAppendedRecords. The QTRY waits until the
    // model counts all of them.
    grid->ShowAppendedRecords();
    QTRY_COMPARE(grid->model()->rowCount(), names.size());
}

void AccessibilityTest::FocusRow(TForm1* window, int row) {
    TResultGrid* grid = cxGrid1(window);
    grid->setFocus();
    // ClearAndSelect with Rows selects the whole row, as moving by keyboard does. The QCOMPARE
    // then checks that the grid took that row as its focused record.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(grid->FocusedRecord(), row);
}

void AccessibilityTest::controlsAreNamedAndDescribed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("window") << "Form1" << QAccessible::Window << "화일에서 지정한 문자열 찾아 내기";
    QTest::newRow("Find") << "cxButton2" << QAccessible::Button << "찾기";
    QTest::newRow("Cancel") << "cxButton3" << QAccessible::Button << "취소";
    QTest::newRow("find next") << "cxButton1" << QAccessible::Button << "다음 찾기";
    QTest::newRow("sub-folder switch") << "CHKBOX_SubDirectory" << QAccessible::CheckBox << "SubDirectory";
    QTest::newRow("mask") << "MaskEdit" << QAccessible::EditableText << "파일 마스크";
    QTest::newRow("search text") << "SearchEdit" << QAccessible::EditableText << "찾을 문자열";
    QTest::newRow("find-next text") << "FindNextEdit" << QAccessible::EditableText << "다음 찾을 문자열";
    QTest::newRow("path box") << "cxTextEdit1" << QAccessible::EditableText << "선택한 화일의 폴더";
    QTest::newRow("result list") << "cxGrid1" << QAccessible::Table << "검색 결과";
    // Rows with NoRole skip the role check; the preview and the three folder browser controls are
    // those rows.
    QTest::newRow("preview") << "AdvMemo1" << QAccessible::NoRole << "미리 보기";
    QTest::newRow("view selector") << "cxImageComboBox1" << QAccessible::ComboBox << "보기 방식";
    QTest::newRow("path combo") << "JamShellCombo1" << QAccessible::NoRole << "경로";
    QTest::newRow("folder tree") << "JamShellTree1" << QAccessible::NoRole << "폴더 트리";
    QTest::newRow("file list") << "JamShellList1" << QAccessible::NoRole << "파일 목록";
    QTest::newRow("progress bar") << "cxProgressBar1" << QAccessible::ProgressBar << "진행률";
}

void AccessibilityTest::controlsAreNamedAndDescribed() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    TForm1* window = NewWindow();
    // findChild searches only children, so the window is matched by its own name first.
    auto* widget = control == window->objectName() ? window : window->findChild<QWidget*>(control);
    QVERIFY(widget);
    // What a screen reader reads: the accessible interface, not just the property.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(SpokenName(iface), name);
    // Every control except the window must also carry a non-empty description.
    if (widget != window) QVERIFY2(!iface->text(QAccessible::Description).isEmpty(), qPrintable(control));
    if (role != QAccessible::NoRole) QCOMPARE(iface->role(), role);  // the folder browser's kinds may still change
}

void AccessibilityTest::folderBrowserViewsShareTheirControlsName() {
    // The file list may take the focus on an inner view; that view reads as the list.
    TForm1* window = NewWindow();
    auto* list = window->findChild<QWidget*>(QStringLiteral("JamShellList1"));
    QVERIFY(list);
    for (auto* view : list->findChildren<QAbstractItemView*>()) {
        // Header views and views that live in another top-level window are skipped.
        if (qobject_cast<QHeaderView*>(view) || view->window() != window) continue;
        QCOMPARE(AccessibleText(view, QAccessible::Name), QStringLiteral("파일 목록"));
    }
}

void AccessibilityTest::statusPanelsReadTheirTextsAndValue() {
    TForm1* window = NewWindow();
    TdxStatusBar* bar = dxStatusBar1(window);
    // One name for each status panel, in the order the panels are indexed 0 to 3.
    const QString panelNames[4] = {QStringLiteral("결과 위치/개수"), QStringLiteral("선택한 화일의 폴더"),
                                   QStringLiteral("커서 위치"), QStringLiteral("진행률")};
    for (int i = 0; i < 4; ++i) QCOMPARE(AccessibleText(bar->Panel(i), QAccessible::Name), panelNames[i]);

    // A text panel's label reads as its text, and the panel's name is its description.
    bar->SetPanelText(0, QStringLiteral("3/17"));
    bar->SetPanelText(2, QStringLiteral("1 / 2 - 3"));
    // Only panels 0 and 2 were given texts above, so only their labels are checked.
    for (int i : {0, 2}) {
        auto* label = bar->Panel(i)->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(AccessibleText(label, QAccessible::Name), bar->PanelText(i));
        QCOMPARE(AccessibleText(label, QAccessible::Description), panelNames[i]);
    }

    cxTextEdit1(window)->setText(QStringLiteral("/tmp/a.pas"));
    // The path box reports its text as the accessible value, not only as its name.
    QCOMPARE(AccessibleText(cxTextEdit1(window), QAccessible::Value), QStringLiteral("/tmp/a.pas"));

    TcxProgressBar* progress = cxProgressBar1(window);
    // With range 0..8 and position 2, the value interface must report current 2 and maximum 8.
    progress->SetMin(0);
    progress->SetMax(8);
    progress->SetPosition(2);
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(progress)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(value->maximumValue().toInt(), 8);
}

void AccessibilityTest::resultListExposesHeadersAndCells() {
    TForm1* window = NewWindow();
    AddRows(window, {QStringLiteral("one.pas"), QStringLiteral("two.pas")});
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(cxGrid1(window))->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnDescription(0), QStringLiteral("File Name"));
    QCOMPARE(table->columnDescription(1), QStringLiteral("Path"));
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("two.pas"));
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), Desktop());
}

void AccessibilityTest::focusedRowIsTheAccessibleFocus() {
    TForm1* window = NewWindow();
    AddRows(window, {QStringLiteral("one.pas"), QStringLiteral("two.pas")});
    FocusRow(window, 0);
    // QTRY is used because focus moves through the event loop, not at once.
    QTRY_VERIFY(cxGrid1(window)->hasFocus());
    QTest::keyClick(cxGrid1(window), Qt::Key_Down);
    QCOMPARE(cxGrid1(window)->FocusedRecord(), 1);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(cxGrid1(window))->tableInterface();
    QVERIFY(table);
    QVERIFY(table->cellAt(1, 0)->state().focused);
    QVERIFY(!table->cellAt(0, 0)->state().focused);
    QVERIFY(table->isRowSelected(1));
    // One selected row spans the table's two columns, so two cells are selected.
    QCOMPARE(table->selectedCellCount(), 2);  // the whole row
    // The focus change also fills the path box and the counter.
    QCOMPARE(AccessibleText(cxTextEdit1(window), QAccessible::Value), Desktop() + QStringLiteral("two.pas"));
    // The counter reads as "focused row number/row count": the second of two rows gives "2/2".
    QCOMPARE(AccessibleText(dxStatusBar1(window)->Panel(0)->findChild<QLabel*>(), QAccessible::Name),
             QStringLiteral("2/2"));
}

void AccessibilityTest::resultListKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("focusedAfter");
    QTest::addColumn<bool>("previewLoaded");
    QTest::addColumn<bool>("fileOpened");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Every row starts with row 1 focused. Enter keeps it there, Down moves to 2, and Up moves to
    // 0.
    QTest::newRow("Enter loads the preview") << int(Qt::Key_Return) << none << 1 << true << false;
    QTest::newRow("keypad Enter loads the preview")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1 << true << false;
    QTest::newRow("Ctrl+Enter opens the file") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1
                                               << false << true;
    QTest::newRow("Ctrl+keypad Enter opens the file")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << 1 << false << true;
    QTest::newRow("Shift+Enter does neither") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1
                                              << false << false;
    QTest::newRow("Down only moves the focus") << int(Qt::Key_Down) << none << 2 << false << false;
    QTest::newRow("Up only moves the focus") << int(Qt::Key_Up) << none << 0 << false << false;
}

void AccessibilityTest::resultListKeys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, focusedAfter);
    QFETCH(bool, previewLoaded);
    QFETCH(bool, fileOpened);
    TForm1* window = NewWindow();
    AddRows(window, {QStringLiteral("a.pas"), QStringLiteral("b.pas"), QStringLiteral("c.pas")});
    // Each file written by AddRows contains "needle", so a loaded preview can select it.
    SearchEdit(window)->setText(QStringLiteral("needle"));
    FocusRow(window, 1);
    // Precondition: focusing row 1 alone already fills the path box with b.pas.
    QCOMPARE(cxTextEdit1(window)->text(), Desktop() + QStringLiteral("b.pas"));

    QTest::keyClick(cxGrid1(window), Qt::Key(key), modifiers);
    QCOMPARE(cxGrid1(window)->FocusedRecord(), focusedAfter);
    // Loaded as a mouse release loads it: the file's text, its match selected.
    QCOMPARE(AdvMemo1(window)->text().contains(QStringLiteral("unit b.pas;")), previewLoaded);
    // A loaded preview must also have "needle" selected; when nothing is loaded, the selection is
    // not "needle" either.
    QCOMPARE(AdvMemo1(window)->selectedText() == QStringLiteral("needle"), previewLoaded);
    // A Ctrl+Enter row expects exactly one open, of b.pas. Every other row expects none.
    QCOMPARE(opened_, fileOpened ? QStringList{Desktop() + QStringLiteral("b.pas")} : QStringList());
}

void AccessibilityTest::enterWithoutAFocusedRowDoesNothing() {
    // A new search leaves no row focused while the path box still names a file of the last
    // one; neither key may act on that stale file.
    TForm1* window = NewWindow();
    AddRows(window, {QStringLiteral("a.pas")});
    FocusRow(window, 0);
    // Clear drops every row while the path box keeps a.pas's path, which is the state the comment
    // above describes.
    cxGrid1(window)->Clear();
    QCOMPARE(cxGrid1(window)->FocusedRecord(), -1);
    QVERIFY(!cxTextEdit1(window)->text().isEmpty());
    QTest::keyClick(cxGrid1(window), Qt::Key_Return);
    // Both plain Enter and Ctrl+Enter are tried on the empty grid.
    QTest::keyClick(cxGrid1(window), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(AdvMemo1(window)->text().isEmpty());
    QVERIFY(opened_.isEmpty());
}

void AccessibilityTest::spaceStillTypesIntoTheIncrementalSearch() {
    // A name that starts with a space is found by Space alone.
    TForm1* window = NewWindow();
    AddRows(window, {QStringLiteral("a.pas"), QStringLiteral(" spaced.pas")});
    FocusRow(window, 0);
    // A plain Space goes to the grid's incremental search. It jumps to " spaced.pas", row 1, and
    // loads or opens nothing.
    QTest::keyClick(cxGrid1(window), Qt::Key_Space, Qt::NoModifier);
    QCOMPARE(cxGrid1(window)->FocusedRecord(), 1);
    QVERIFY(AdvMemo1(window)->text().isEmpty());
    QVERIFY(opened_.isEmpty());
}

void AccessibilityTest::previewIsLeftWithCtrlTab_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focusedAfter");
    QTest::addColumn<bool>("typed");

    // Tab order around the preview: the find-next box, the preview, the result list.
    QTest::newRow("Ctrl+Tab goes on to the result list")
        << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << "cxGrid1" << false;
    QTest::newRow("Ctrl+Shift+Tab goes back to the find-next box")
        << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "FindNextEdit"
        << false;
    // Plain Tab keeps the focus in the preview and types a character there, so its text is no
    // longer empty.
    QTest::newRow("Tab still types") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << "AdvMemo1" << true;
}

void AccessibilityTest::previewIsLeftWithCtrlTab() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focusedAfter);
    QFETCH(bool, typed);
    TForm1* window = NewWindow();
    AdvMemo1(window)->setFocus();
    QTRY_VERIFY(AdvMemo1(window)->hasFocus());
    QTest::keyClick(AdvMemo1(window), Qt::Key(key), modifiers);
    QVERIFY(QApplication::focusWidget());
    // Compares the focused widget by object name, the same names form1_controls looks controls up
    // by.
    QCOMPARE(QApplication::focusWidget()->objectName(), focusedAfter);
    QCOMPARE(!AdvMemo1(window)->text().isEmpty(), typed);
}

int main(int argc, char** argv) {
    // Set before TApplication is constructed, because Qt picks the platform plugin at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    AccessibilityTest test;
    // qExec runs the private slots in their order of declaration, with init and cleanup around
    // each.
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
