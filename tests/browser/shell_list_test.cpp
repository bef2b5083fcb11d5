// The file list: its four views, the view selector's values, what it shows, and opening.
#include "browser/shell_list.h"
#include "browser/shell_list_model.h"
#include "browser/shell_namespace.h"
#include "platform/file_opener.h"

#include "browser_fixture.h"
#include "unprivileged.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScopeGuard>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>
#include <QtTest>

#include <memory>

using fif::TJamShellList;
using fif::TShellListModel;
using fif::TShellPlace;
using fif::testing_support::kWaitMs;
using fif::testing_support::TBrowserFixture;

// Registers the view style enum as a metatype, so that it can be a QTest data column in
// viewFromSelectorValue_data and be read back with QFETCH.
Q_DECLARE_METATYPE(TJamShellList::ViewStyle)

class ShellListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAtTheDesktopInLargeIcons();
    void viewFromSelectorValue_data();
    void viewFromSelectorValue();
    void valueOutsideTheItemsChangesNothing_data();
    void valueOutsideTheItemsChangesNothing();
    void sameViewAgainChangesNothing();
    void showsFoldersThenFilesWithDetails();
    void computerShowsTheVolumes();
    void openingAFileHandsItToItsProgram();
    void followsTheDisk();
    void unreadableFolderSaysSoInEveryView();

private:
    // Reads the column 0 text of every row of the list's model, in row order, so that a test can
    // compare what the list shows with an expected sequence.
    QStringList Names() const;

    std::unique_ptr<TBrowserFixture> fixture_;
    std::unique_ptr<TJamShellList> list_;
    // Holds each path the list hands to the file opener. init installs a hook that appends here,
    // so a test can see what would be opened without any program starting.
    QStringList opened_;
};

// Before each test, builds a desktop holding a folder, a hidden folder, files of 5 and 1500 bytes
// and a hidden file. It then makes the list and waits for its first load.
void ShellListTest::init() {
    fixture_ = std::make_unique<TBrowserFixture>();
    fixture_->Folder("home/Desktop/Zfolder");
    fixture_->Folder("home/Desktop/.hidden");
    fixture_->File("home/Desktop/a.txt", "12345");
    fixture_->File("home/Desktop/Big.bin", QByteArray(1500, 'x'));
    fixture_->File("home/Desktop/.profile");
    opened_.clear();
    // The hook is in place before the list is made. cleanup clears it only after the list is
    // destroyed, so the lambda capturing this never outlives the list.
    fif::SetFileOpenerForTesting([this](const QString& path) { opened_ << path; });
    list_ = std::make_unique<TJamShellList>();
    // Checks the model's every change for consistency, the re-reads applied run by run too.
    new QAbstractItemModelTester(list_->ShellModel(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 list_.get());
    list_->resize(500, 300);
    list_->show();
    // The first load may finish after construction, so this polls IsLoaded for up to kWaitMs
    // instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(list_->ShellModel()->IsLoaded(), kWaitMs);
}

// Tears down in reverse order of creation: first the list, then the fixture whose folders it
// showed, and last the opener hook.
void ShellListTest::cleanup() {
    list_.reset();
    fixture_.reset();
    fif::SetFileOpenerForTesting({});
}

QStringList ShellListTest::Names() const {
    QStringList names;
    const TShellListModel* model = list_->ShellModel();
    for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString();
    return names;
}

// A list that has not been sent anywhere shows the fixture's desktop, in the large icon style,
// with auto-arrange on.
void ShellListTest::startsAtTheDesktopInLargeIcons() {
    QCOMPARE(list_->Place(), TShellPlace::Desktop(fixture_->Desktop()));
    QCOMPARE(list_->GetViewStyle(), TJamShellList::vsIcon);
    QVERIFY(list_->AutoArrange());
    auto* view = qobject_cast<QListView*>(list_->CurrentView());
    QVERIFY(view);
    QCOMPARE(view->resizeMode(), QListView::Adjust);  // arranged again on every resize
}

// Selector values 0 to 3 map in order onto the four styles. Each row's name carries both the value
// and the style.
void ShellListTest::viewFromSelectorValue_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<TJamShellList::ViewStyle>("style");
    QTest::newRow("0 Icon") << 0 << TJamShellList::vsIcon;
    QTest::newRow("1 SmallIcon") << 1 << TJamShellList::vsSmallIcon;
    QTest::newRow("2 List") << 2 << TJamShellList::vsList;
    QTest::newRow("3 Report") << 3 << TJamShellList::vsReport;
}

void ShellListTest::viewFromSelectorValue() {
    QFETCH(int, value);
    QFETCH(TJamShellList::ViewStyle, style);
    // From another view, so that each case really switches.
    list_->SetViewStyle(style == TJamShellList::vsReport ? TJamShellList::vsIcon : TJamShellList::vsReport);
    // A value inside 0 to 3 is applied and returns true. For example, value 2 gives vsList.
    QVERIFY(list_->SetViewStyleValue(value));
    QCOMPARE(list_->GetViewStyle(), style);

    QAbstractItemView* view = list_->CurrentView();
    QVERIFY(view->isVisible());
    QCOMPARE(view->model(), list_->ShellModel());
    // The view and Names() read the same model, so their row counts must agree.
    QCOMPARE(view->model()->rowCount(), Names().size());
    auto* icons = qobject_cast<QListView*>(view);
    auto* details = qobject_cast<QTreeView*>(view);
    // Each style has its own layout. Icon is IconMode at 32x32. SmallIcon is a left-to-right
    // ListMode at 16x16. List is a top-to-bottom ListMode that wraps. Report is a tree view with
    // four visible header columns, whose first title is compared with fixed text.
    switch (style) {
        case TJamShellList::vsIcon:
            QVERIFY(icons);
            QCOMPARE(icons->viewMode(), QListView::IconMode);
            QCOMPARE(icons->iconSize(), QSize(32, 32));
            break;
        case TJamShellList::vsSmallIcon:
            QVERIFY(icons);
            QCOMPARE(icons->viewMode(), QListView::ListMode);
            QCOMPARE(icons->flow(), QListView::LeftToRight);
            QCOMPARE(icons->iconSize(), QSize(16, 16));
            break;
        case TJamShellList::vsList:
            QVERIFY(icons);
            QCOMPARE(icons->viewMode(), QListView::ListMode);
            QCOMPARE(icons->flow(), QListView::TopToBottom);
            QVERIFY(icons->isWrapping());
            break;
        case TJamShellList::vsReport:
            QVERIFY(details);
            QCOMPARE(details->header()->count(), 4);
            QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("이름"));
            QVERIFY(!details->header()->isHidden());
            break;
    }
    // The view shown is the only one holding the model: the other never lays out rows.
    for (QAbstractItemView* other : list_->findChildren<QAbstractItemView*>()) {
        // Header views are QAbstractItemView children of the list too, but they show columns, not
        // rows, so they are skipped.
        if (other == view || qobject_cast<QHeaderView*>(other)) continue;
        QVERIFY(other->model() != list_->ShellModel());
    }
}

void ShellListTest::valueOutsideTheItemsChangesNothing_data() {
    // Each value lies outside 0 to 3: one below the range, one just past it, and one far past it.
    QTest::addColumn<int>("value");
    QTest::newRow("-1") << -1;
    QTest::newRow("4") << 4;
    QTest::newRow("a large value") << 1000;
}

// Starting from List, an out-of-range value must return false, keep List, and leave the very same
// view object in place.
void ShellListTest::valueOutsideTheItemsChangesNothing() {
    QFETCH(int, value);
    list_->SetViewStyle(TJamShellList::vsList);
    QAbstractItemView* before = list_->CurrentView();
    QVERIFY(!list_->SetViewStyleValue(value));
    QCOMPARE(list_->GetViewStyle(), TJamShellList::vsList);
    QCOMPARE(list_->CurrentView(), before);

    TJamShellList::ViewStyle style = TJamShellList::vsReport;
    // The free conversion function is checked directly as well. On failure it leaves its output as
    // it was, here the preset vsReport.
    QVERIFY(!fif::ViewStyleFromValue(value, &style));
    QCOMPARE(style, TJamShellList::vsReport);  // untouched
}

// Choosing the current style again by value returns true but rebuilds nothing. The same view, its
// selection model and its current row 2 all survive.
void ShellListTest::sameViewAgainChangesNothing() {
    list_->SetViewStyle(TJamShellList::vsReport);
    QAbstractItemView* view = list_->CurrentView();
    view->setCurrentIndex(list_->ShellModel()->index(2, 0));
    QItemSelectionModel* selection = view->selectionModel();
    QVERIFY(list_->SetViewStyleValue(3));
    QCOMPARE(list_->CurrentView(), view);
    QCOMPARE(view->selectionModel(), selection);
    QCOMPARE(view->currentIndex().row(), 2);
}

void ShellListTest::showsFoldersThenFilesWithDetails() {
    // The desktop's own nodes, then folders and files, hidden ones included.
    QCOMPARE(Names(), (QStringList{fif::TShellNamespace::ComputerName(), fif::TShellNamespace::HomeName(), ".hidden",
                                   "Zfolder", ".profile", "a.txt", "Big.bin"}));
    const TShellListModel* model = list_->ShellModel();
    // Rows run Computer, Home, .hidden, Zfolder, .profile, a.txt, Big.bin. So row 5 is the 5-byte
    // a.txt, shown as "1 KB", and row 6 is the 1500-byte Big.bin, shown as "2 KB". Both sizes are
    // rounded up to whole kilobytes. Row 3 is the folder Zfolder, which has no size and a fixed
    // type text.
    QCOMPARE(model->index(5, TShellListModel::kSize).data().toString(), QStringLiteral("1 KB"));
    QCOMPARE(model->index(6, TShellListModel::kSize).data().toString(), QStringLiteral("2 KB"));
    QCOMPARE(model->index(3, TShellListModel::kSize).data().toString(), QString());
    QCOMPARE(model->index(3, TShellListModel::kType).data().toString(), QStringLiteral("파일 폴더"));
    // For a file, the type text, the modified time and an icon must be present. Their exact values
    // are not fixed here.
    QVERIFY(!model->index(5, TShellListModel::kType).data().toString().isEmpty());
    QVERIFY(!model->index(5, TShellListModel::kModified).data().toString().isEmpty());
    QVERIFY(!model->index(5, TShellListModel::kName).data(Qt::DecorationRole).value<QIcon>().isNull());
}

// The Computer place is loaded as soon as GoTo returns, with no waiting. Its first row is the root
// volume "/", whose place is the folder "/".
void ShellListTest::computerShowsTheVolumes() {
    list_->GoTo(TShellPlace::Computer());
    QVERIFY(list_->ShellModel()->IsLoaded());
    QVERIFY(!Names().isEmpty());
    QCOMPARE(Names().first(), QStringLiteral("/"));
    QCOMPARE(list_->ShellModel()->PlaceOfRow(0), TShellPlace::Folder("/"));
}

// Return on a file row sends that file's full path to the opener exactly once. The list stays on
// the desktop.
void ShellListTest::openingAFileHandsItToItsProgram() {
    QAbstractItemView* view = list_->CurrentView();
    view->setFocus();
    view->setCurrentIndex(list_->ShellModel()->index(Names().indexOf("a.txt"), 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(opened_, QStringList{QString::fromUtf8(fixture_->Path("home/Desktop/a.txt"))});
    QCOMPARE(list_->Place(), TShellPlace::Desktop(fixture_->Desktop()));  // a file is no place to go
}

void ShellListTest::followsTheDisk() {
    const TShellListModel* model = list_->ShellModel();
    QAbstractItemView* view = list_->CurrentView();
    // A persistent index follows its row through inserts and removals. A model reset would
    // invalidate it and its row would read -1, so its final row shows whether the re-read kept the
    // rows.
    const QPersistentModelIndex big = model->index(Names().indexOf("Big.bin"), 0);
    view->setCurrentIndex(big);

    // Added in the middle, removed before, changed in place: one re-read does all three.
    fixture_->File("home/Desktop/b-later.txt");
    fixture_->File("home/Desktop/.profile", QByteArray(3000, 'y'));
    ::unlink(fixture_->Path("home/Desktop/a.txt").constData());
    // Removing a.txt moves Big.bin from row 6 to 5, and inserting b-later.txt at row 5 moves it
    // back to 6. .profile stays at row 4 and grows to 3000 bytes, shown as "3 KB".
    const QStringList expected{fif::TShellNamespace::ComputerName(), fif::TShellNamespace::HomeName(), ".hidden",
                               "Zfolder", ".profile", "b-later.txt", "Big.bin"};
    QTRY_COMPARE_WITH_TIMEOUT(Names(), expected, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(model->index(4, TShellListModel::kSize).data().toString(), QStringLiteral("3 KB"),
                              kWaitMs);
    // The rows that stayed are the same rows: the selection stays on them.
    QCOMPARE(big.row(), 6);
    QCOMPARE(view->currentIndex(), QModelIndex(big));
    QCOMPARE(model->PathOfRow(5), fixture_->Path("home/Desktop/b-later.txt"));
}

namespace {

// Whether anything but the background is drawn in the top of the view's body.
bool BodyShowsSomething(QAbstractItemView* view) {
    // Grabs the top 40 pixel rows of the viewport as an image.
    const QImage body = view->viewport()->grab(QRect(0, 0, view->viewport()->width(), 40)).toImage();
    // Takes the top-left pixel as the background colour. The loop returns true at the first pixel
    // that differs, and false if the strip is one colour.
    const QRgb background = body.pixel(0, 0);
    for (int y = 0; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x)
            if (body.pixel(x, y) != background) return true;
    return false;
}

}  // namespace

// A folder that cannot be read must not look like an empty one.
void ShellListTest::unreadableFolderSaysSoInEveryView() {
    fixture_->Folder("home/Desktop/locked");
    fixture_->File("home/Desktop/locked/inside.txt");
    fixture_->Folder("home/Desktop/empty");
    const QByteArray locked = fixture_->Path("home/Desktop/locked");
    // Mode 0 removes every permission. The guard restores 0755 on every way out of the test,
    // including a failed check or a skip.
    QCOMPARE(::chmod(locked.constData(), 0), 0);
    const auto unlock = qScopeGuard([&] { ::chmod(locked.constData(), 0755); });
    // If opendir still succeeds, this process reads folders regardless of their permissions. The
    // test can prove nothing then, so it skips instead of failing.
    if (DIR* dir = ::opendir(locked.constData())) {
        ::closedir(dir);
        QSKIP("this process reads folders whatever their permissions");
    }

    // In each style, the empty folder must show no note and draw nothing, while the locked folder
    // shows zero rows, a fixed note and something drawn. Going to the empty folder first means
    // each pass navigates to the locked folder afresh.
    for (const TJamShellList::ViewStyle style :
         {TJamShellList::vsIcon, TJamShellList::vsSmallIcon, TJamShellList::vsList, TJamShellList::vsReport}) {
        list_->SetViewStyle(style);
        list_->GoTo(TShellPlace::Folder(fixture_->Path("home/Desktop/empty")));
        QTRY_VERIFY_WITH_TIMEOUT(list_->ShellModel()->IsLoaded(), kWaitMs);
        QCOMPARE(list_->BodyNote(), QString());
        QVERIFY(!BodyShowsSomething(list_->CurrentView()));

        list_->GoTo(TShellPlace::Folder(locked));
        QTRY_VERIFY_WITH_TIMEOUT(list_->ShellModel()->IsLoaded(), kWaitMs);
        QCOMPARE(list_->ShellModel()->rowCount(), 0);
        QCOMPARE(list_->BodyNote(), QStringLiteral("<읽을 수 없는 폴더>"));
        // The failure message names the style by its number.
        QVERIFY2(BodyShowsSomething(list_->CurrentView()), qPrintable(QString::number(style)));
    }
}

// main is written by hand rather than with QTEST_MAIN, so that one call can run before
// QApplication is built.
int main(int argc, char** argv) {
    fif::testing_support::GiveUpReadingAnyFolder();  // before any thread: the readers inherit it
    QApplication application(argc, argv);
    ShellListTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "shell_list_test.moc"
