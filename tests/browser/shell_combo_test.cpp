// The path combo: what it shows, its drop-down outline, typed paths confirmed with Enter,
// and typed paths that name no folder. Keys go where a keyboard's go: to the focus widget.
#include "browser/shell_combo_delegate.h"
#include "browser/shell_namespace.h"

#include "browser_fixture.h"
#include "browser_window.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using fif::TShellComboDelegate;
using fif::TShellPlace;
using fif::testing_support::BytesOf;
using fif::testing_support::kWaitMs;
using fif::testing_support::TBrowserFixture;
using fif::testing_support::TBrowserWindow;

// Every slot runs between init and cleanup, so each test gets a fresh tree of folders and a fresh
// window.
class ShellComboTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheDesktopPathInItsFont();
    void dropDownOffersTopNodesAndAncestors();
    void computerShowsItsName();
    void enterInTheComboGoesToTheTypedFolder_data();
    void enterInTheComboGoesToTheTypedFolder();
    void dropDownIconsAreDrawnAtRowHeight();
    void typedTextThatNamesNoFolderChangesNothing_data();
    void typedTextThatNamesNoFolderChangesNothing();
    void escapeGivesUpTypedText();

private:
    // Types `text` over what the combo shows and confirms it with `enter`, as a user does.
    void Type(const QString& text, Qt::Key enter = Qt::Key_Return,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Held by pointer so that init and cleanup can make and drop them for every test.
    std::unique_ptr<TBrowserFixture> fixture_;
    std::unique_ptr<TBrowserWindow> browser_;
};

void ShellComboTest::init() {
    fixture_ = std::make_unique<TBrowserFixture>();
    fixture_->Folder("home/Desktop/work/src");
    fixture_->File("home/Desktop/work/readme.txt");
    // The window is made after the folders exist, so the combo starts on the fixture's Desktop.
    browser_ = std::make_unique<TBrowserWindow>();
    browser_->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&browser_->window));
}

void ShellComboTest::cleanup() {
    // The window goes first, before the fixture whose folders it still shows.
    browser_.reset();
    fixture_.reset();
}

void ShellComboTest::Type(const QString& text, Qt::Key enter, Qt::KeyboardModifiers modifiers) {
    browser_->combo->setFocus(Qt::MouseFocusReason);
    QWidget* focus = QApplication::focusWidget();
    // Focus may land on the combo's edit rather than the combo, so any child of the combo is
    // accepted.
    QVERIFY(focus && (focus == browser_->combo || browser_->combo->isAncestorOf(focus)));
    // Ctrl+A selects what the combo shows, so the typed text replaces it rather than adding to it.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    fif::testing_support::TypeIntoFocus(text);
    // The text is checked before Enter, so a failure names the typing rather than the navigation.
    QCOMPARE(browser_->combo->currentText(), text);
    // Enter goes to whatever has the focus now, as a real key would.
    QTest::keyClick(QApplication::focusWidget(), enter, modifiers);
}

void ShellComboTest::showsTheDesktopPathInItsFont() {
    fif::TJamShellCombo* combo = browser_->combo;
    QCOMPARE(combo->currentText(), QString::fromUtf8(fixture_->Desktop()));
    QCOMPARE(combo->font().family(), QStringLiteral("NanumGothic"));
    QCOMPARE(combo->font().pixelSize(), 12);
    QStyleOptionViewItem option;
    option.initFrom(combo->view());
    // The drop-down rows are 16 pixels high for the 12-pixel font.
    QCOMPARE(combo->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(), 16);
}

void ShellComboTest::dropDownOffersTopNodesAndAncestors() {
    fif::TJamShellCombo* combo = browser_->combo;
    Type(QString::fromUtf8(fixture_->Path("home/Desktop/work/src")));
    // The navigation finishes later, so the tree is polled for up to kWaitMs.
    QTRY_COMPARE_WITH_TIMEOUT(BytesOf(browser_->tree->SelectedFolder()), fixture_->Path("home/Desktop/work/src"),
                              kWaitMs);

    QStringList names;
    QList<int> depths;
    for (int row = 0; row < combo->count(); ++row) {
        names << combo->itemText(row);
        depths << combo->itemData(row, TShellComboDelegate::kDepthRole).toInt();
    }
    QCOMPARE(names.first(), fif::TShellNamespace::DesktopName());
    QCOMPARE(names.at(1), fif::TShellNamespace::ComputerName());
    QCOMPARE(names.at(2), QStringLiteral("/"));
    // Desktop, Computer and the root sit at depths 0, 1 and 2 at the top of the outline.
    QCOMPARE(depths.mid(0, 3), (QList<int>{0, 1, 2}));
    // The desktop's sub-folders come after the home node, as in the tree.
    const int home = names.indexOf(fif::TShellNamespace::HomeName());
    QVERIFY(home > 2);
    // From home to the end the rows are home, work and src at depths 1, 1 and 2: home stands
    // beside Computer, and work hangs under the Desktop as in the tree.
    QCOMPARE(names.mid(home), (QStringList{fif::TShellNamespace::HomeName(), "work", "src"}));
    QCOMPARE(depths.mid(home), (QList<int>{1, 1, 2}));
    // The last row is the current folder, and its data is the folder's place.
    QCOMPARE(combo->currentIndex(), combo->count() - 1);
    QCOMPARE(combo->itemData(combo->count() - 1).value<TShellPlace>(),
             TShellPlace::Folder(fixture_->Path("home/Desktop/work/src")));
}

void ShellComboTest::computerShowsItsName() {
    browser_->link->Navigate(TShellPlace::Computer());
    // On the Computer node the combo shows its name, not a path.
    QCOMPARE(browser_->combo->currentText(), fif::TShellNamespace::ComputerName());
    Type(fif::TShellNamespace::DesktopName());
    // Typing the Desktop's name goes back to it, and the combo then shows the Desktop's path.
    QCOMPARE(browser_->combo->currentText(), QString::fromUtf8(fixture_->Desktop()));
    QCOMPARE(browser_->link->Current(), TShellPlace::Desktop(fixture_->Desktop()));
}

void ShellComboTest::enterInTheComboGoesToTheTypedFolder_data() {
    QTest::addColumn<QString>("typed");    // "@" stands for the fixture's folder
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QByteArray>("folder");  // relative to the fixture
    QTest::newRow("an absolute path, Return")
        << "@/home/Desktop/work/src" << false << QByteArray("home/Desktop/work/src");
    QTest::newRow("an absolute path, keypad Enter")
        << "@/home/Desktop/work/src" << true << QByteArray("home/Desktop/work/src");
    QTest::newRow("a relative path is read from home") << "Desktop/work" << false << QByteArray("home/Desktop/work");
    QTest::newRow("~ is home") << "~" << false << QByteArray("home");
    QTest::newRow("a path below ~") << "~/Desktop/work/src/" << true << QByteArray("home/Desktop/work/src");
}

// Enter reaches the combo, which hands other keys on to its edit: the typed folder is gone
// to, and the tree, the list and the link follow.
void ShellComboTest::enterInTheComboGoesToTheTypedFolder() {
    QFETCH(QString, typed);
    QFETCH(bool, keypad);
    QFETCH(QByteArray, folder);
    // For example "@/home/Desktop/work/src" becomes the fixture's root followed by
    // /home/Desktop/work/src.
    typed.replace(QLatin1Char('@'), QString::fromUtf8(fixture_->Root()));
    const QByteArray path = fixture_->Path(folder);
    // Keypad Enter comes as Key_Enter with KeypadModifier; both forms must be taken as
    // confirmation.
    Type(typed, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_COMPARE_WITH_TIMEOUT(BytesOf(browser_->tree->SelectedFolder()), path, kWaitMs);
    QCOMPARE(browser_->link->Current().path, path);
    QCOMPARE(browser_->combo->Place().path, path);
    QCOMPARE(browser_->list->Place().path, path);
    // The shown text is the bare path, so the trailing slash of "~/Desktop/work/src/" is dropped.
    QCOMPARE(browser_->combo->currentText(), QString::fromUtf8(path));
}

void ShellComboTest::dropDownIconsAreDrawnAtRowHeight() {
    fif::TJamShellCombo* combo = browser_->combo;
    QStyleOptionViewItem option;
    option.initFrom(combo->view());
    // A 32-pixel icon in a 16-pixel row checks that the delegate shrinks what the style asks for.
    option.decorationSize = QSize(32, 32);  // what a style with large small icons asks for
    option.features |= QStyleOptionViewItem::HasDecoration;
    // The image is one row high and transparent, so any pixel with alpha above zero is ink.
    QImage image(200, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    option.rect = image.rect();
    QPainter painter(&image);
    combo->itemDelegate()->paint(&painter, option, combo->model()->index(0, 0));
    painter.end();
    // The icon is drawn, no wider than the row is high.
    QCOMPARE(combo->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(), 16);
    QVERIFY(!combo->itemIcon(0).isNull());
    const auto inked = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
        return false;
    };
    // first is the leftmost inked column, and last is the first blank column after it; with no ink
    // both equal the width and the check fails.
    int first = 0;
    while (first < image.width() && !inked(first)) ++first;
    int last = first;
    while (last < image.width() && inked(last)) ++last;
    // For example, an icon drawn from x 2 ends at last 18: 16 columns, which passes, while an
    // unshrunk 32-pixel icon would not.
    QVERIFY2(last - first > 8 && last - first <= 16, qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
}

void ShellComboTest::typedTextThatNamesNoFolderChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // the start of what the user is told
    QTest::newRow("a path that does not exist")
        << QStringLiteral("/no/such/folder") << QStringLiteral("폴더를 찾을 수 없습니다");
    QTest::newRow("a relative one") << QStringLiteral("nothing-here") << QStringLiteral("폴더를 찾을 수 없습니다");
    QTest::newRow("a file") << QStringLiteral("Desktop/work/readme.txt") << QStringLiteral("폴더가 아닙니다");
    QTest::newRow("a name below a file") << QStringLiteral("~/Desktop/work/readme.txt/x")
                                         << QStringLiteral("폴더를 찾을 수 없습니다");
}

void ShellComboTest::typedTextThatNamesNoFolderChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray work = fixture_->Path("home/Desktop/work");
    // Going to work first gives a known place that the bad path must leave untouched.
    Type(QString::fromUtf8(work));
    QTRY_COMPARE_WITH_TIMEOUT(BytesOf(browser_->tree->SelectedFolder()), work, kWaitMs);
    // The spies start after that move, so they count only what the bad path causes.
    QSignalSpy rejected(browser_->combo, &fif::TJamShellCombo::PathRejected);
    QSignalSpy moved(browser_->link, &fif::TJamShellLink::FolderChanged);

    Type(typed);

    // Exactly one rejection, whose message must start with the expected words.
    QCOMPARE(rejected.count(), 1);
    QVERIFY2(rejected.first().first().toString().startsWith(message), qPrintable(rejected.first().first().toString()));
    // No FolderChanged, and the link, combo, list and tree all stay on work.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(browser_->link->Current().path, work);
    QCOMPARE(browser_->combo->Place().path, work);
    QCOMPARE(browser_->list->Place().path, work);
    QCOMPARE(BytesOf(browser_->tree->SelectedFolder()), work);
    // What was typed stays, to be mended.
    QCOMPARE(browser_->combo->currentText(), typed);
}

void ShellComboTest::escapeGivesUpTypedText() {
    browser_->combo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Plain keyClicks is enough here, since the text is ASCII.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/half-typed"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape brings back the path shown before typing began, the Desktop's.
    QCOMPARE(browser_->combo->currentText(), QString::fromUtf8(fixture_->Desktop()));
}

QTEST_MAIN(ShellComboTest)
#include "shell_combo_test.moc"
