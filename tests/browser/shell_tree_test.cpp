// The folder tree: what SelectedFolder gives for each kind of selection, which folders the
// tree shows, and that it follows the disk.
#include "browser/shell_namespace.h"
#include "browser/shell_tree.h"
#include "browser/shell_tree_model.h"
#include "platform/code_page.h"

#include "browser_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using fif::TJamShellTree;
using fif::TShellTreeModel;
using fif::testing_support::kWaitMs;
using fif::testing_support::TBrowserFixture;

namespace {

// Turns the tree's wide text back into bytes through the code page, so a folder name that is not
// UTF-8 is compared byte for byte with the fixture's path rather than as Qt text.
QByteArray FromWide(const QString& text) {
    return QByteArray::fromStdString(fif::codepage::FromWide(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size())));
}

// Reads only the rows the model holds at the moment, in model order, taking column 0's display
// text; a caller first waits with LoadedChild so that the folder has been read.
QStringList ChildNames(const TShellTreeModel& model, const QModelIndex& parent) {
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row) names << model.index(row, 0, parent).data().toString();
    return names;
}

}  // namespace

// QtTest runs init before each test slot and cleanup after it, so each test starts with freshly
// made folders and a new tree.
class ShellTreeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAtTheDesktop();
    void selectedFolder_data();
    void selectedFolder();
    void desktopFallsBackToHome();
    void showsFoldersOnlyWithHiddenOnes();
    void followsTheDisk();
    void folderOfManyFoldersArrivesWhole();
    void takesTheApplicationFont();
    void ctrlClickOrCtrlSpaceLeavesTheSelectedNodeSelected();
    void subFoldersMadeOrRemovedUpdateTheExpandArrows();
    void currentNodeFramedWhileTheTreeHasTheFocus();

private:
    QModelIndex LoadedChild(const QModelIndex& parent, const QByteArray& name);

    // Made before tree_ in init and outlived by it in cleanup, so the folders exist for as long as
    // the tree shows them.
    std::unique_ptr<TBrowserFixture> fixture_;
    std::unique_ptr<TJamShellTree> tree_;
};

// The folders are made before the tree exists, so its first read of the desktop already finds
// them: a hidden folder, a name that is not UTF-8 and a plain file that the tree must leave out.
void ShellTreeTest::init() {
    fixture_ = std::make_unique<TBrowserFixture>();
    fixture_->Folder("home/Desktop/work/src");
    fixture_->Folder("home/Desktop/.hidden");
    fixture_->Folder("home/Desktop/bad\xff\xfe");
    fixture_->File("home/Desktop/notes.txt");
    tree_ = std::make_unique<TJamShellTree>();
    tree_->show();
}

// The tree goes first, while the folders it shows still exist.
void ShellTreeTest::cleanup() {
    tree_.reset();
    fixture_.reset();
}

// Expanding the parent makes the model read it; the loop then polls FindChild for up to kWaitMs.
// On a timeout the failure is recorded and an invalid index is returned, which the callers check.
QModelIndex ShellTreeTest::LoadedChild(const QModelIndex& parent, const QByteArray& name) {
    TShellTreeModel* model = tree_->ShellModel();
    tree_->expand(parent);
    QModelIndex child;
    // QTRY_VERIFY_WITH_TIMEOUT returns from the enclosing function on failure, so it runs inside a
    // void lambda; this one returns a QModelIndex.
    [&] { QTRY_VERIFY_WITH_TIMEOUT((child = model->FindChild(parent, name)).isValid(), kWaitMs); }();
    return child;
}

void ShellTreeTest::startsAtTheDesktop() {
    // Find pressed at once searches the desktop folder.
    QCOMPARE(tree_->SelectedFolder(), QString::fromUtf8(fixture_->Desktop()));
    // With nothing clicked yet, the desktop node is both current and selected.
    QCOMPARE(tree_->currentIndex(), tree_->ShellModel()->DesktopIndex());
    QCOMPARE(tree_->ShellModel()->DesktopIndex().data().toString(), fif::TShellNamespace::DesktopName());
}

// Q_DECLARE_METATYPE lets QTest::addColumn take this enum as a data column.
enum class Selection { Folder, FileSystemRoot, Desktop, Home, Computer, Nothing, NotUtf8Folder };
Q_DECLARE_METATYPE(Selection)

void ShellTreeTest::selectedFolder_data() {
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QByteArray>("expected");  // relative to the fixture, or absolute; "" for empty
    QTest::newRow("a folder: full path, no trailing slash") << Selection::Folder << QByteArray("home/Desktop/work/src");
    QTest::newRow("the file system root keeps its slash") << Selection::FileSystemRoot << QByteArray("/");
    QTest::newRow("the desktop node: the desktop folder") << Selection::Desktop << QByteArray("home/Desktop");
    QTest::newRow("the home node") << Selection::Home << QByteArray("home");
    QTest::newRow("the computer: no path") << Selection::Computer << QByteArray();
    QTest::newRow("nothing selected") << Selection::Nothing << QByteArray();
    QTest::newRow("a name that is not UTF-8 keeps its bytes") << Selection::NotUtf8Folder
                                                              << QByteArray("home/Desktop/bad\xff\xfe");
}

// Selects one kind of node and checks the path text. For example, Folder expects
// fixture_->Path("home/Desktop/work/src"), "/" is used as it stands, and an empty expectation
// stays empty.
void ShellTreeTest::selectedFolder() {
    QFETCH(Selection, selection);
    QFETCH(QByteArray, expected);
    TShellTreeModel* model = tree_->ShellModel();
    QModelIndex target;
    switch (selection) {
        case Selection::Folder:
            // The inner call waits for "work" to load, because "src" can only be found once "work"
            // has been read.
            target = LoadedChild(LoadedChild(model->DesktopIndex(), "work"), "src");
            break;
        case Selection::FileSystemRoot:
            // The file system root is the computer node's first row, as
            // showsFoldersOnlyWithHiddenOnes checks.
            target = model->index(0, 0, model->ComputerIndex());
            break;
        case Selection::Desktop:
            target = model->DesktopIndex();
            break;
        case Selection::Home:
            target = model->HomeIndex();
            break;
        case Selection::Computer:
            target = model->ComputerIndex();
            break;
        case Selection::Nothing:
            break;
        case Selection::NotUtf8Folder:
            target = LoadedChild(model->DesktopIndex(), "bad\xff\xfe");
            break;
    }
    if (selection == Selection::Nothing) {
        tree_->selectionModel()->clearSelection();
    } else {
        QVERIFY(target.isValid());
        tree_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    }

    const QString text = tree_->SelectedFolder();
    // Paths starting with '/' and the empty expectation are used as they are; any other path is
    // joined to the fixture's folder.
    const QByteArray expectedPath =
        expected.isEmpty() || expected.startsWith('/') ? expected : fixture_->Path(expected);
    QCOMPARE(FromWide(text), expectedPath);
    // A trailing slash appears exactly when the text is "/": ".../work/src" has none, and the root
    // keeps its slash.
    if (!text.isEmpty()) QCOMPARE(text.endsWith('/'), text == "/");
}

// tree_ is dropped first, so the tree made below reads the changed environment and disk from
// scratch.
void ShellTreeTest::desktopFallsBackToHome() {
    tree_.reset();
    qputenv("XDG_DESKTOP_DIR", fixture_->Path("no-such-folder"));
    // $HOME/Desktop, where the desktop would be without the variable, goes too.
    const QByteArray desktop = fixture_->Desktop();
    const QByteArray moved = fixture_->Path("home/Desk");
    // rename returns 0 on success; the desktop folder must really be gone for the fallback to be
    // tested.
    QCOMPARE(::rename(desktop.constData(), moved.constData()), 0);

    TJamShellTree tree;
    QCOMPARE(tree.SelectedFolder(), QString::fromUtf8(fixture_->Home()));
}

void ShellTreeTest::showsFoldersOnlyWithHiddenOnes() {
    TShellTreeModel* model = tree_->ShellModel();
    const QModelIndex desktop = model->DesktopIndex();
    // Waiting for "work" ensures the desktop has been read, so the list below is complete: the two
    // special nodes first, then the folders, and notes.txt, a file, nowhere.
    LoadedChild(desktop, "work");
    QCOMPARE(ChildNames(*model, desktop),
             (QStringList{fif::TShellNamespace::ComputerName(), fif::TShellNamespace::HomeName(), ".hidden",
                          QString::fromUtf8("bad\xff\xfe"), "work"}));
    const QModelIndex computer = model->ComputerIndex();
    QVERIFY(model->rowCount(computer) >= 1);
    QCOMPARE(model->index(0, 0, computer).data().toString(), QStringLiteral("/"));
    // A folder without sub-folders offers nothing to expand once its parent was read.
    const QModelIndex hidden = model->FindChild(desktop, ".hidden");
    // ".hidden" has no sub-folder, while "work" holds "src".
    QVERIFY(!model->hasChildren(hidden));
    QVERIFY(model->hasChildren(model->FindChild(desktop, "work")));
}

// Once the desktop has been read, a folder made or removed on disk shows up in the model or leaves
// it without a new expand.
void ShellTreeTest::followsTheDisk() {
    TShellTreeModel* model = tree_->ShellModel();
    const QModelIndex desktop = model->DesktopIndex();
    LoadedChild(desktop, "work");
    fixture_->Folder("home/Desktop/made-later");
    QTRY_VERIFY_WITH_TIMEOUT(model->FindChild(desktop, "made-later").isValid(), kWaitMs);
    ::rmdir(fixture_->Path("home/Desktop/made-later").constData());
    QTRY_VERIFY_WITH_TIMEOUT(!model->FindChild(desktop, "made-later").isValid(), kWaitMs);
}

// The names f10000..f16999 all have five digits, so their order by name is also their numeric
// order.
void ShellTreeTest::folderOfManyFoldersArrivesWhole() {
    // More folders than go into the tree in one turn of the event loop.
    constexpr int kCount = 7000;
    for (int i = 0; i < kCount; ++i) fixture_->Folder("home/Desktop/many/f" + QByteArray::number(10000 + i));
    TShellTreeModel* model = tree_->ShellModel();
    const QModelIndex many = LoadedChild(model->DesktopIndex(), "many");
    // LoadedChild expanded the desktop; this expand makes the model read "many" itself.
    tree_->expand(many);
    QTRY_VERIFY_WITH_TIMEOUT(model->IsLoaded(many), kWaitMs);
    QCOMPARE(model->rowCount(many), kCount);

    // A re-read that removes from the front and adds at the end, in slices too.
    for (int i = 0; i < 3500; ++i)
        ::rmdir(fixture_->Path("home/Desktop/many/f" + QByteArray::number(10000 + i)).constData());
    for (int i = 0; i < 3500; ++i) fixture_->Folder("home/Desktop/many/g" + QByteArray::number(10000 + i));
    // The first name added being present and the first one removed being gone can both be true
    // before the re-read finishes, so the count and IsLoaded are awaited separately below.
    QTRY_VERIFY_WITH_TIMEOUT(model->FindChild(many, "g13499").isValid() && !model->FindChild(many, "f10000").isValid(),
                             kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(many), kCount, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(model->IsLoaded(many) && !model->FindChild(many, "f13499").isValid(), kWaitMs);
    // After the re-read the rows are f13500..f16999 followed by g10000..g13499: row 0 is f13500,
    // row 3499 is f16999, row 3500 is g10000 and row 6999 is g13499. Each index must also report
    // its own row and parent.
    for (int row = 0; row < kCount; ++row) {
        const QModelIndex child = model->index(row, 0, many);
        QCOMPARE(child.row(), row);
        QCOMPARE(child.parent(), many);
        const QByteArray expected =
            row < 3500 ? "f" + QByteArray::number(13500 + row) : "g" + QByteArray::number(10000 + row - 3500);
        QCOMPARE(model->FindChild(many, expected), child);
    }
}

// The window's 13 px font would reach a child widget through Qt's font propagation; the tree must
// show the application's font instead.
void ShellTreeTest::takesTheApplicationFont() {
    QWidget window;
    QFont windowFont(QStringLiteral("NanumGothic"));
    windowFont.setPixelSize(13);
    window.setFont(windowFont);
    const QFont saved = QApplication::font();
    QFont appFont = saved;
    // 13 + 4 gives 17 px for the application font.
    appFont.setPixelSize(windowFont.pixelSize() + 4);  // tell the two apart
    QApplication::setFont(appFont);
    // Owned by window, so it is deleted together with it.
    auto* tree = new TJamShellTree(&window);
    QCOMPARE(tree->font().pixelSize(), appFont.pixelSize());
    QCOMPARE(tree->indentation(), 19);
    QApplication::setFont(saved);
}

// A single-selection tree with nothing selected would make the next search root empty.
void ShellTreeTest::ctrlClickOrCtrlSpaceLeavesTheSelectedNodeSelected() {
    // Clicks and key presses only reach the tree once its window is active.
    tree_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tree_.get()));
    TShellTreeModel* model = tree_->ShellModel();
    const QModelIndex work = LoadedChild(model->DesktopIndex(), "work");
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualRect(work).center());
    const QString selected = QString::fromUtf8(fixture_->Path("home/Desktop/work"));
    QCOMPARE(tree_->SelectedFolder(), selected);

    // A Ctrl-click on the selected row would normally deselect it in a single-selection view; here
    // it must stay the only selected row.
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, Qt::ControlModifier, tree_->visualRect(work).center());
    QCOMPARE(tree_->SelectedFolder(), selected);
    QCOMPARE(tree_->selectionModel()->selectedRows().size(), 1);

    // Sent to the widget that has the focus, which the click above gave to the tree.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(tree_->SelectedFolder(), selected);
    // Below the last node there is nothing to select; the selection stays as well.
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(5, tree_->viewport()->height() - 3));
    QCOMPARE(tree_->SelectedFolder(), selected);
}

// Only folders that were read are watched for their children; a folder shown but never read
// still has to follow its sub-folders for its arrow.
void ShellTreeTest::subFoldersMadeOrRemovedUpdateTheExpandArrows() {
    // "other" gets a sub-folder so that its arrow can later be taken away and given back.
    fixture_->Folder("home/Desktop/other/inner");
    TShellTreeModel* model = tree_->ShellModel();
    const QModelIndex desktop = model->DesktopIndex();
    const QModelIndex work = LoadedChild(desktop, "work");
    const QModelIndex src = LoadedChild(work, "src");
    const QPersistentModelIndex other = LoadedChild(desktop, "other");
    // Both are shown but neither has been read; their arrows come from whether a sub-folder
    // exists, false for the empty "src" and true for "other".
    QVERIFY(!model->IsLoaded(src) && !model->IsLoaded(other));
    QVERIFY(!model->hasChildren(src));
    QVERIFY(model->hasChildren(other));

    fixture_->Folder("home/Desktop/work/src/made");
    QTRY_VERIFY_WITH_TIMEOUT(model->hasChildren(src), kWaitMs);
    QCOMPARE(::rmdir(fixture_->Path("home/Desktop/other/inner").constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!model->hasChildren(other), kWaitMs);
    fixture_->Folder("home/Desktop/other/again");
    QTRY_VERIFY_WITH_TIMEOUT(model->hasChildren(other), kWaitMs);
    QVERIFY(!model->IsLoaded(other));  // the arrow came without reading the folder's children
}

// The keyboard focus is plain to see: a dotted frame in the selection's text colour inside
// the current node, only while the tree has the focus.
void ShellTreeTest::currentNodeFramedWhileTheTreeHasTheFocus() {
    // A second widget in the window lets the focus leave the tree.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new TJamShellTree(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(tree);
    layout->addWidget(other);
    window.resize(240, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The frame is drawn in the palette's HighlightedText colour, so pixels of exactly that colour
    // count as dots.
    const QColor dots = tree->palette().color(QPalette::HighlightedText);
    // Along the node's top edge, right of its text, where only the selection's colour is.
    const auto dotsOnTopEdge = [&] {
        const QRect node = tree->visualRect(tree->currentIndex());
        QImage image = tree->viewport()->grab().toImage();
        image.setDevicePixelRatio(1);
        int count = 0;
        // Counts the 38 pixels from right() - 40 to right() - 3 on the row just below the node's
        // top edge.
        for (int x = node.right() - 40; x < node.right() - 2; ++x) count += image.pixelColor(x, node.top() + 1) == dots;
        return count;
    };
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // While the line edit has the focus, no dot may show.
    QCOMPARE(dotsOnTopEdge(), 0);
    tree->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tree->hasFocus());
    QTRY_VERIFY(dotsOnTopEdge() >= 5);
    // The frame follows the node the keys move to.
    const QModelIndex before = tree->currentIndex();
    // Down moves the current node, and the frame is expected at its new place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(tree->currentIndex() != before);
    QTRY_VERIFY(dotsOnTopEdge() >= 5);
}

// QTEST_MAIN creates the QApplication and runs each private slot, calling init before it and
// cleanup after it.
QTEST_MAIN(ShellTreeTest)
#include "shell_tree_test.moc"
