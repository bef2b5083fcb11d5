// The window driven from the keyboard, and what a result can be taken to: find-next and
// find-previous keys with their note, Enter in the mask box, the result list's menu and the
// opener's failures. Keys go to the focused widget (or the open menu), as a person's do.
#include "app/Form1.h"
#include "app/application.h"
#include "app/error_box.h"
#include "app/status_bar.h"
#include "form1_controls.h"
#include "window_test_home.h"
#include "platform/file_opener.h"
#include "platform/qt_text.h"
#include "platform/thread_base.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

using namespace fif;
using namespace fif::form1_controls;

namespace {

// The exact text the note under the find-next box must show after a find that fails; it is
// compared in full, so the note's wording and this constant have to change together.
const QString kNoFurtherMatch = QStringLiteral("더 이상 찾을 수 없습니다");

// `path` as the file system's bytes: a name need not be valid UTF-8.
void WriteFile(const QByteArray& path, const QByteArray& content) {
    // The stream is opened with the path's bytes as they are (toStdString on a QByteArray), so a
    // name that is not valid UTF-8 reaches the file system unchanged; binary mode keeps the
    // content's newlines as written.
    std::ofstream file(path.toStdString(), std::ios::binary);
    file << content.toStdString();
    // A failed QVERIFY returns only from this helper, so the calling test goes on and then fails
    // on the missing row.
    QVERIFY(file.good());
}

// Keys in these tests are sent to whatever holds the keyboard focus, so they arrive where a
// person's keys would.
QWidget* Focused() { return QApplication::focusWidget(); }

// The note is looked up by its object name, so renaming that widget breaks every note check here.
QLabel* Note(const TForm1* w) { return Find<QLabel>(w, "FindNextNote"); }

// Null when no popup is open or the popup is not a QMenu; the tests poll it back to null to see
// that the menu has closed.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

}  // namespace

// Qt Test runs each private slot as a test case with init before it and cleanup after it; each
// _data slot supplies the rows its test function runs once per row.
class Form1KeysTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f3FindsOnFromAnywhereShiftF3FindsBack_data();
    void f3FindsOnFromAnywhereShiftF3FindsBack();
    void noFurtherOccurrenceIsToldInANoteThatGoesAway_data();
    void noFurtherOccurrenceIsToldInANoteThatGoesAway();
    void noNoteWithoutAText();
    void enterInTheMaskBoxSearchesAsInTheSearchBox();

    void menuItemsChosenByKeys_data();
    void menuItemsChosenByKeys();
    void rightButtonLoadsThePreviewThenShowsTheMenu();
    void missingOpenerIsToldInTheErrorBox_data();
    void missingOpenerIsToldInTheErrorBox();

private:
    // The window after a search for "needle" on a desktop holding `files` (name, content).
    TForm1* SearchedWindow(const QList<QPair<QByteArray, QByteArray>>& files);
    // Clicks the first row, which loads the preview with the first match selected.
    void ShowFirstRow(TForm1* w);
    QString Desktop() const { return home_->Desktop(); }

    std::unique_ptr<TWindowTestHome> home_;
    TForm1* window_ = nullptr;
    QStringList errors_;
    QStringList opened_;
};

void Form1KeysTest::init() {
    // The member outlives each test function and each data row, so it is emptied before the new
    // home starts recording paths into it.
    opened_.clear();
    // errors_ collects what the error box would show, and the callback appends every path the
    // window asks to open to opened_, so menu and double-click tests can check those paths
    // afterwards.
    home_ = std::make_unique<TWindowTestHome>(errors_, [this](const QString& path) { opened_ << path; });
}

void Form1KeysTest::cleanup() {
    delete window_;
    window_ = nullptr;
    // The window is deleted first, and then the test waits up to 20 s until no TThread is running,
    // so no worker is left when the home is reset.
    QTRY_COMPARE_WITH_TIMEOUT(TThread::RunningThreads(), 0, 20000);
    home_.reset();
    // Runs after every test, so the missing opener program set in missingOpenerIsToldInTheErrorBox
    // does not carry over into later tests.
    SetOpenerProgramForTesting({});
}

TForm1* Form1KeysTest::SearchedWindow(const QList<QPair<QByteArray, QByteArray>>& files) {
    // Desktop() is joined to the name with no separator between them, so it is expected to end in
    // one.
    for (const auto& [name, content] : files) WriteFile(Desktop().toUtf8() + name, content);
    window_ = ShowNewWindow();
    SearchEdit(window_)->setText(QStringLiteral("needle"));
    // Calls the handler directly, not through a click on the button.
    window_->Button1Click();
    // QTRY macros return from the enclosing function on failure, and this one returns a TForm1*,
    // so each wait is wrapped in a lambda that is called at once. The find button being enabled
    // again marks the end of the search.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(cxButton2(window_)->isEnabled(), 60000); }();
    // Every file given must contain "needle", because the grid is required to show one row per
    // file.
    [&] { QTRY_COMPARE(cxGrid1(window_)->model()->rowCount(), static_cast<int>(files.size())); }();
    return window_;
}

void Form1KeysTest::ShowFirstRow(TForm1* w) {
    // The click goes to the centre of row 0's cell, in viewport coordinates.
    const QRect row = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(0, 0));
    QTest::mouseClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    // The preview taking the focus is the sign that the row's file was loaded.
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(AdvMemo1(w)));
}

// "from" is an object name that findChild looks up. The key travels as an int and is cast back to
// Qt::Key when it is sent.
void Form1KeysTest::f3FindsOnFromAnywhereShiftF3FindsBack_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // A default-constructed Qt::KeyboardModifiers means no modifier.
    const Qt::KeyboardModifiers none;
    QTest::newRow("f3 in the result list") << "cxGrid1" << int(Qt::Key_F3) << none;
    QTest::newRow("f3 in the search box") << "SearchEdit" << int(Qt::Key_F3) << none;
    QTest::newRow("f3 in the preview") << "AdvMemo1" << int(Qt::Key_F3) << none;
    QTest::newRow("f3 in the folder tree") << "JamShellTree1" << int(Qt::Key_F3) << none;
    QTest::newRow("enter in the find-next box") << "FindNextEdit" << int(Qt::Key_Return) << none;
    QTest::newRow("keypad enter in the find-next box")
        << "FindNextEdit" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void Form1KeysTest::f3FindsOnFromAnywhereShiftF3FindsBack() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TForm1* w = SearchedWindow({{"a.pas", "x\nneedle one\nsecond needle\n"}});
    ShowFirstRow(w);
    QCOMPARE(dxStatusBar1(w)->PanelText(2), QStringLiteral("2 / 3 - 1"));

    auto* control = w->findChild<QWidget*>(from);
    control->setFocus();
    QTRY_COMPARE(Focused(), control);
    QTest::keyClick(Focused(), Qt::Key(key), modifiers);
    QCOMPARE(dxStatusBar1(w)->PanelText(2), QStringLiteral("3 / 3 - 8"));
    // This holds even when the key came from the search box or the folder tree.
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(AdvMemo1(w)));  // found: the viewer has the focus
    // A find that succeeds shows no note.
    QVERIFY(!Note(w)->isVisible());

    // Back from wherever the focus is.
    control->setFocus();
    QTRY_COMPARE(Focused(), control);
    QTest::keyClick(Focused(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(dxStatusBar1(w)->PanelText(2), QStringLiteral("2 / 3 - 1"));
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(AdvMemo1(w)));
    QCOMPARE(AdvMemo1(w)->selectedText(), QStringLiteral("needle"));
}

void Form1KeysTest::noFurtherOccurrenceIsToldInANoteThatGoesAway_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("f3") << "f3";
    QTest::newRow("shift+f3") << "shift+f3";
    QTest::newRow("enter in the find-next box") << "enter";
    QTest::newRow("the button") << "button";
}

void Form1KeysTest::noFurtherOccurrenceIsToldInANoteThatGoesAway() {
    QFETCH(QString, way);
    TForm1* w = SearchedWindow({{"a.pas", "x\nneedle one\nsecond needle\n"}});
    ShowFirstRow(w);
    const bool back = way == "shift+f3";
    // ShowFirstRow leaves the first match selected. One F3 moves to the last match, so the next
    // forward find has nothing after it. For Shift+F3 the selection stays on the first match, so
    // nothing lies before it.
    if (!back) QTest::keyClick(Focused(), Qt::Key_F3);  // onto the last occurrence
    const QString status = dxStatusBar1(w)->PanelText(2);
    // Recorded so the test can show that the failed find moved nothing.
    const long line = AdvMemo1(w)->CursorLine(), column = AdvMemo1(w)->CursorColumn();
    // Enter searches only from the find-next box, so that case starts there. The other cases start
    // from the viewer, and the button takes no focus, so the focus stays on the viewer.
    QWidget* focused = way == "enter" ? static_cast<QWidget*>(FindNextEdit(w)) : AdvMemo1(w);
    focused->setFocus();
    QTRY_COMPARE(Focused(), focused);

    if (way == "button")
        QTest::mouseClick(cxButton1(w), Qt::LeftButton);
    else if (way == "enter")
        QTest::keyClick(Focused(), Qt::Key_Return);
    else
        QTest::keyClick(Focused(), Qt::Key_F3, back ? Qt::ShiftModifier : Qt::NoModifier);

    // The find's own answer: no selection, the cursor and panel 2 as they were, the focus
    // where it was (the button never takes it).
    QVERIFY(!AdvMemo1(w)->hasSelectedText());
    QCOMPARE(AdvMemo1(w)->CursorLine(), line);
    QCOMPARE(AdvMemo1(w)->CursorColumn(), column);
    QCOMPARE(dxStatusBar1(w)->PanelText(2), status);
    QCOMPARE(Focused(), focused);
    // And the note under the find-next box, which the key's release does not take away.
    QLabel* note = Note(w);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), kNoFurtherMatch);
    // The note's geometry is compared with the box's screen rectangle, which presumes the note is
    // a window of its own whose geometry is in screen coordinates. It must sit 0 to 10 px below
    // the box, with the same left edge.
    const QRect box(FindNextEdit(w)->mapToGlobal(QPoint(0, 0)), FindNextEdit(w)->size());
    QVERIFY(note->geometry().top() >= box.bottom());
    QVERIFY(note->geometry().top() <= box.bottom() + 10);
    QCOMPARE(note->geometry().left(), box.left());
    QCOMPARE(Focused(), focused);  // the note takes no focus
    // The note goes away on its own within 20 s, with no key or click.
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 20000);
}

void Form1KeysTest::noNoteWithoutAText() {
    TForm1* w = SearchedWindow({{"a.pas", "needle\n"}});
    ShowFirstRow(w);
    // Clearing the box does not move the focus, which stays on the viewer from ShowFirstRow.
    FindNextEdit(w)->clear();
    QTest::keyClick(Focused(), Qt::Key_F3);
    QVERIFY(!Note(w)->isVisible());
    // A text that is not there is told.
    FindNextEdit(w)->setText(QStringLiteral("absent"));
    QTest::keyClick(Focused(), Qt::Key_F3);
    QVERIFY(Note(w)->isVisible());
    // A find that finds takes the note away.
    FindNextEdit(w)->setText(QStringLiteral("needle"));
    // The only match is already selected, so a forward find from there would fail. Ctrl+Home moves
    // the cursor to the start so that F3 finds the match again.
    QTest::keyClick(Focused(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Focused(), Qt::Key_F3);
    QVERIFY(AdvMemo1(w)->hasSelectedText());
    QVERIFY(!Note(w)->isVisible());
}

void Form1KeysTest::enterInTheMaskBoxSearchesAsInTheSearchBox() {
    WriteFile(Desktop().toUtf8() + "a.pas", "needle\n");
    WriteFile(Desktop().toUtf8() + "b.txt", "needle\n");
    // Stored in window_ so that cleanup deletes it.
    TForm1* w = window_ = ShowNewWindow();
    SearchEdit(w)->setText(QStringLiteral("needle"));
    MaskEdit(w)->setFocus();
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(MaskEdit(w)));
    // "*.pas" becomes "*.pa": gaining the focus did not select the text, so Backspace removes only
    // the last character, and typing "txt" then gives "*.patxt".
    QTest::keyClick(Focused(), Qt::Key_Backspace);
    QTest::keyClicks(Focused(), QStringLiteral("txt"));  // typed as usual
    QTest::keyClick(Focused(), Qt::Key_Return);
    // Enter starts the search at once, so the find button is already disabled when keyClick
    // returns.
    QVERIFY(!cxButton2(w)->isEnabled());  // searching
    QCOMPARE(MaskEdit(w)->text(), QStringLiteral("*.patxt"));
    QTRY_VERIFY_WITH_TIMEOUT(cxButton2(w)->isEnabled(), 60000);
    MaskEdit(w)->setText(QStringLiteral("*.txt"));
    // Keypad Enter (Key_Enter with KeypadModifier) starts a search just as Return does.
    QTest::keyClick(Focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!cxButton2(w)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(cxButton2(w)->isEnabled(), 60000);
    // Only b.txt passes the "*.txt" mask, even though a.pas also holds the needle.
    QCOMPARE(cxGrid1(w)->RecordCount(), 1);
    QCOMPARE(cxGrid1(w)->Value(0, 0), std::string("b.txt"));
    // The search leaves the focus in the mask box.
    QCOMPARE(Focused(), static_cast<QWidget*>(MaskEdit(w)));
}

void Form1KeysTest::menuItemsChosenByKeys_data() {
    QTest::addColumn<QString>("opening");  // the key that opens the menu
    QTest::addColumn<int>("item");         // from 1, as the Down key reaches it
    // The rows alternate between the Menu key and Shift+F10, so both keys that open the menu are
    // used.
    QTest::newRow("open, by the menu key") << "menu" << 1;
    QTest::newRow("open its folder, by shift+f10") << "shift+f10" << 2;
    QTest::newRow("copy the full path") << "menu" << 3;
    QTest::newRow("copy the name") << "shift+f10" << 4;
}

void Form1KeysTest::menuItemsChosenByKeys() {
    QFETCH(QString, opening);
    QFETCH(int, item);
    // A name that is not valid UTF-8, with a space: the bytes go everywhere as they are.
    const QByteArray name("\xed\x95\x9c b\xff.pas");
    TForm1* w = SearchedWindow({{name, "needle\n"}});
    const QByteArray folder = Desktop().toUtf8();
    // Seeding the clipboard lets the test show that the two open items leave it unchanged.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    cxGrid1(w)->setFocus();
    QTRY_COMPARE(Focused(), static_cast<QWidget*>(cxGrid1(w)));
    // With no record focused yet, Down in the grid focuses record 0.
    QTest::keyClick(Focused(), Qt::Key_Down);
    QCOMPARE(cxGrid1(w)->FocusedRecord(), 0);

    if (opening == "menu")
        QTest::keyClick(Focused(), Qt::Key_Menu);
    else
        QTest::keyClick(Focused(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = OpenMenu();
    QVERIFY(menu != nullptr);
    QStringList texts;
    // Separators are skipped, so the list holds only the items, in the order the Down presses
    // reach them.
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    QCOMPARE(texts, QStringList({"열기", "파일 위치 열기", "전체 경로 복사", "파일 이름 복사"}));
    // Each Down moves the highlight one item; the first reaches item 1.
    for (int i = 0; i < item; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(OpenMenu() == nullptr);

    // The raw text/plain bytes are compared, not text(), so a name that is not valid UTF-8 is
    // checked byte for byte.
    const QByteArray copied = QApplication::clipboard()->mimeData()->data("text/plain");
    switch (item) {
        case 1:
            // The path handed to the opener is the folder's and the name's bytes joined, then
            // turned into text by TextFromBytes.
            QCOMPARE(opened_, QStringList{TextFromBytes((folder + name).toStdString())});
            break;
        case 2:  // no file manager on this bus-less test: the folder is opened
            QCOMPARE(opened_, QStringList{TextFromBytes(folder.toStdString())});
            break;
        case 3:
            QCOMPARE(copied, folder + name);
            break;
        case 4:
            QCOMPARE(copied, name);
            break;
    }
    if (item <= 2) QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // Copy items must not ask for anything to be opened, and no item may report an error.
    if (item > 2) QVERIFY(opened_.isEmpty());
    QVERIFY(errors_.isEmpty());
}

void Form1KeysTest::rightButtonLoadsThePreviewThenShowsTheMenu() {
    TForm1* w = SearchedWindow({{"a.pas", "x\nneedle\n"}, {"b.pas", "needle\n"}});
    // Row 1 is b.pas, so the test checks that the right button moves the focus off the first row.
    const QRect row = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(1, 0));
    QTest::mouseClick(cxGrid1(w)->viewport(), Qt::RightButton, Qt::NoModifier, row.center());
    QCOMPARE(cxGrid1(w)->FocusedRecord(), 1);
    // A filled find-next box is the sign that the preview was loaded before the menu appeared.
    QCOMPARE(FindNextEdit(w)->text(), QStringLiteral("needle"));  // the preview was loaded
    QVERIFY(AdvMemo1(w)->LineCount() > 0);
    QMenu* menu = OpenMenu();
    QVERIFY(menu != nullptr);
    // The menu's screen rectangle must contain a point just inside the click, so the menu opens
    // where the button was pressed.
    QVERIFY(menu->geometry().contains(cxGrid1(w)->viewport()->mapToGlobal(row.center()) + QPoint(1, 1)));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(OpenMenu() == nullptr);
    // Escape closes the menu without running any item.
    QVERIFY(opened_.isEmpty());
}

void Form1KeysTest::missingOpenerIsToldInTheErrorBox_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("open its folder, with no file manager") << "folder";
}

void Form1KeysTest::missingOpenerIsToldInTheErrorBox() {
    QFETCH(QString, way);
    SetFileOpenerForTesting(nullptr);
    // The opener program is a file name inside the test home that this test never creates, so
    // running it fails and the error box reports it.
    SetOpenerProgramForTesting(home_->FilePath(QStringLiteral("no-such-xdg-open")));
    TForm1* w = SearchedWindow({{"a.pas", "needle\n"}});
    const QRect row = cxGrid1(w)->visualRect(cxGrid1(w)->model()->index(0, 0));
    QString named;
    if (way == "double-click") {
        // A double-click opens the file itself, so the message names the file's full path.
        QTest::mouseDClick(cxGrid1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        named = Desktop() + QStringLiteral("a.pas");
    } else {
        cxGrid1(w)->setFocus();
        // Down focuses record 0, the Menu key opens the menu, and two Downs reach item 2, which
        // opens the folder, so the message names the folder.
        QTest::keyClick(Focused(), Qt::Key_Down);
        QTest::keyClick(Focused(), Qt::Key_Menu);
        QVERIFY(OpenMenu() != nullptr);
        QTest::keyClick(OpenMenu(), Qt::Key_Down);
        QTest::keyClick(OpenMenu(), Qt::Key_Down);
        QTest::keyClick(OpenMenu(), Qt::Key_Return);
        named = Desktop();
    }
    // The failure can be reported some time after the click, so the test polls for up to 20 s for
    // exactly one message.
    QTRY_COMPARE_WITH_TIMEOUT(errors_.size(), 1, 20000);
    QCOMPARE(errors_.front(), QStringLiteral("Cannot open \"%1\" with its associated program. xdg-open was not found; "
                                             "the package xdg-utils provides it.")
                                  .arg(named));
}

int main(int argc, char** argv) {
    // The offscreen platform lets the windows be created and tested with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No session bus: the file manager is never reached, and none is started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The application object is created before any test builds a widget.
    TApplication application(argc, argv);
    Form1KeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_keys_test.moc"
