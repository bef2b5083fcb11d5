// The result list as the user and the window meet it, on the offscreen platform.

#include "app/Form1.h"
#include "app/error_box.h"
#include "app/status_bar.h"
#include "platform/code_page.h"
#include "platform/file_opener.h"
#include "results/result_filter_popup.h"
#include "results/result_filter_proxy.h"
#include "results/result_grid.h"
#include "results/result_header.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <string>
#include <vector>

using fif::TResultGrid;

namespace {

// One found file as the tests feed it to the list: the name goes into column 0 and the folder into
// column 1 of a new record.
struct Hit {
    const char* name;
    const char* folder;
};

// Twelve files in the order found. "about.pas", record 6, sorts first by name.
const std::vector<Hit>& TwelveHits() {
    // Built once and handed out by reference, so every test sees the same records in the same
    // order. The index in this list is the record number: record 1 is "unit1.pas", record 10 is
    // the only one under "/doc/", and record 11 holds a space.
    static const std::vector<Hit> hits = {
        {"main.pas", "/src/app/"}, {"unit1.pas", "/src/"},       {"form.pas", "/src/ui/"},
        {"data.pas", "/src/db/"},  {"print.pas", "/src/report/"}, {"tools.pas", "/src/lib/"},
        {"about.pas", "/src/ui/"}, {"zip.pas", "/src/lib/"},      {"edit.pas", "/src/ui/"},
        {"grid.pas", "/src/ui/"},  {"help.pas", "/doc/"},         {"net unit.pas", "/src/net/"},
    };
    // Callers index these records by position, so reordering the list changes the records that
    // many expected values name.
    return hits;
}

// Appends one record to the grid's store without showing it. The row only reaches the view after
// ShowAppendedRecords, or once the grid shows pending records by itself, which several tests wait
// for with QTRY.
void AddHit(TResultGrid& grid, const std::string& name, const std::string& folder) {
    grid.AppendRecord();
    // The record just appended is the last one, so its number is the count less one. With twelve
    // records stored, the new record is number 12.
    const int record = grid.RecordCount() - 1;
    grid.SetValue(record, 0, name);
    grid.SetValue(record, 1, folder);
}

// Appends every hit and then shows them all, so the view has all the rows by the time this
// returns. Tests that must see rows in a given state call this rather than AddHit alone.
void AddHits(TResultGrid& grid, const std::vector<Hit>& hits) {
    for (const Hit& hit : hits) AddHit(grid, hit.name, hit.folder);
    grid.ShowAppendedRecords();
}

// The program's window, whose handlers answer the list's signals: the full path box and
// the counter of the status bar on a focus change, and opening the path box's file on a
// double-click. It lives in a home of its own, so that its browser lists an empty desktop.
class WindowHarness {
public:
    // The environment is changed before the form is built, so the form sees the temporary home
    // when it starts. XDG_DESKTOP_DIR is unset so that the desktop is the "Desktop" folder made
    // inside that home.
    WindowHarness() {
        qputenv("HOME", home_.path().toUtf8());
        qunsetenv("XDG_DESKTOP_DIR");
        QDir(home_.path()).mkpath(QStringLiteral("Desktop"));
        // A click shows the row's file in the preview; these files do not exist.
        fif::SetErrorBoxForTesting([](const QString&) {});
        // The error box is replaced before the form exists, so no message from building or
        // clicking can open a real box.
        form_ = std::make_unique<fif::TForm1>();
        // Children are looked up by their object names, so these strings must match the names the
        // form gives its grid, status bar and path box.
        grid = form_->findChild<TResultGrid*>(QStringLiteral("cxGrid1"));
        statusBar_ = form_->findChild<fif::TdxStatusBar*>(QStringLiteral("dxStatusBar1"));
        pathBox_ = form_->findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"));
    }
    // The form is destroyed first, while the no-op error box is still installed, so anything
    // reported on the way down is swallowed. home_ is declared before form_, so the temporary home
    // also outlives the form.
    ~WindowHarness() {
        form_.reset();
        fif::SetErrorBoxForTesting(nullptr);
    }
    QWidget& Window() { return *form_; }
    // Panel 0 of the status bar. The tests expect it to read "record number + 1 / rows shown", for
    // example "3/12".
    QString Counter() const { return statusBar_->PanelText(0); }
    QString Path() const { return pathBox_->text(); }

    // Owned by the form, so it is valid only while the harness lives.
    TResultGrid* grid;

private:
    QTemporaryDir home_;
    std::unique_ptr<fif::TForm1> form_;
    fif::TdxStatusBar* statusBar_;
    QLineEdit* pathBox_;
};

// A window with the list and a second control to take the keyboard focus away.
class TestWindow : public QWidget {
public:
    // The grid gets a fixed 237 by 344 pixel size. With the names column at 217 pixels, only about
    // 20 pixels of the 826-pixel "Path" column are in view, which the sideways-scroll, hint and
    // drag tests depend on.
    TestWindow() {
        auto* layout = new QHBoxLayout(this);
        // With no margins, the grid's top-left corner is the window's top-left corner.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&grid);
        layout->addWidget(&other);
        grid.setFixedSize(237, 344);
        // Gives the grid the same object name as in the program's form.
        grid.setObjectName("cxGrid1");
    }
    TResultGrid grid;
    QLineEdit other;
};

// Returns false if the window does not become active within QTest's timeout. Every caller wraps it
// in QVERIFY, because keys and focus checks are meaningless in an inactive window.
bool ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The centre of a cell in viewport coordinates. The x is clamped to two pixels inside the
// viewport's right edge, so a cell wider than the view is still hit. The "Path" cell, centred near
// x 630, is clicked near x 235 instead.
QPoint RowCenter(const TResultGrid& grid, int row, int column = 0) {
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    return QPoint(std::min(cell.center().x(), grid.viewport()->width() - 2), cell.center().y());
}

// Clicks column 0 of the row with no modifiers. The press and the release land on the same point,
// so this is a click, not a drag.
void ClickRow(TResultGrid& grid, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(grid.viewport(), button, {}, RowCenter(grid, row));
}

// A point on the caption of a column, clear of its filter button and its edges.
QPoint HeaderCaption(const TResultGrid& grid, int column) {
    // sectionViewportPosition already takes the sideways scroll into account, so the point follows
    // the section when the header is scrolled.
    const QHeaderView& header = *grid.horizontalHeader();
    return QPoint(header.sectionViewportPosition(column) + 10, header.height() / 2);
}

void ClickHeader(TResultGrid& grid, int column) {
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderCaption(grid, column));
}

// Dark pixels in a band of an image: text, as opposed to the background and grid lines.
int InkIn(const QImage& image, const QRect& band) {
    // Counts pixels whose grey level is below 110. The loops stop at the image's size, so any part
    // of the band outside the image is simply not counted.
    int ink = 0;
    for (int y = band.top(); y <= band.bottom() && y < image.height(); ++y) {
        for (int x = band.left(); x <= band.right() && x < image.width(); ++x) {
            // The threshold of 110 separates the text from light backgrounds and grid lines. The
            // no-data test relies on rows with empty text counting zero.
            if (qGray(image.pixel(x, y)) < 110) ++ink;
        }
    }
    return ink;
}

QImage Grab(QWidget& widget) {
    // grab() renders at the screen's device pixel ratio. Resetting the ratio and scaling to the
    // widget's size gives one image pixel per logical pixel, so rectangles from visualRect index
    // the image directly. At ratio 2, a 474 by 688 grab becomes 237 by 344.
    const QPixmap pixmap = widget.grab();
    QImage image = pixmap.toImage();
    image.setDevicePixelRatio(1);
    return image.scaled(widget.size());
}

QStringList NamesInViewOrder(const TResultGrid& grid) {
    // Reads through the model the view shows, so the names come in the current sorted and filtered
    // row order, not in record order.
    QStringList names;
    for (int row = 0; row < grid.model()->rowCount(); ++row) names << grid.model()->index(row, 0).data().toString();
    return names;
}

}  // namespace

// Each slot is one test case, and a slot with a _data companion runs once per row that the
// companion adds.
class ResultGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void settingsOfTheList();
    void headerStyleAndInactiveStyle();

    void focusChangeReportsTheRecord_data();
    void focusChangeReportsTheRecord();
    void counterAfterSortShowsTheOrderFound();
    void headerClickTogglesTheSortDirection();
    void arrowKeysOnlyMoveTheFocus();
    void escapeRestartsIncrementalSearch();
    void incrementalSearchLooksInTheFocusedColumn();

    void rowsShownCountsOnlyRowsPassingTheFilter();
    void filterDropDownFiltersAndClears();
    void filteringAwayTheFocusedRowMovesTheFocus();

    void focusStaysOnItsRecordWhileRowsArriveSorted();
    void noRowIsFocusedByItself();
    void clearLeavesNoRowFocused();

    void noDataTextWhenNoRowIsShown();
    void newSearchStartsAtTheLeftEnd();
    void mouseUpForEveryButtonAndPlace_data();
    void mouseUpForEveryButtonAndPlace();
    void doubleClickOpensThePathShown();
    void cellHintShowsCutOffText_data();
    void cellHintShowsCutOffText();
    void valuesComeBackAsTheBytesSet();
    void dragCarriesTheFileAndNeverScrollsSideways();
    void homeAndEndGoToTheFirstAndLastRow_data();
    void homeAndEndGoToTheFirstAndLastRow();
    void ctrlCCopiesTheFullPath();
    void menuIsAskedForOnTheFocusedRow_data();
    void menuIsAskedForOnTheFocusedRow();
    void focusFrameOnlyWhileTheListHasTheFocus();

private:
    QStringList opened_;
};

// Runs once before all the cases, so the interval and the opener hook hold for the whole run.
void ResultGridTest::initTestCase() {
    // Typed keys belong to one incremental search however slowly a busy machine delivers
    // them; the pause that restarts it is tested with injected times.
    QApplication::setKeyboardInputInterval(60000);
    // Paths that the program would open are recorded in opened_ instead, so a double-click opens
    // nothing.
    fif::SetFileOpenerForTesting([this](const QString& path) { opened_ << path; });
}

// An empty function removes the hook installed in initTestCase.
void ResultGridTest::cleanupTestCase() { fif::SetFileOpenerForTesting({}); }

void ResultGridTest::settingsOfTheList() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));

    const QHeaderView& header = *grid.horizontalHeader();
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File Name"));
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Path"));
    // The expected start widths of the two columns. Column 1 is far wider than the fixed 237-pixel
    // grid.
    QCOMPARE(grid.columnWidth(0), 217);
    QCOMPARE(grid.columnWidth(1), 826);
    QVERIFY(grid.horizontalScrollBar()->maximum() > 0);  // "Path" is reached sideways
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!header.sectionsMovable());
    QVERIFY(!header.stretchLastSection());
    QCOMPARE(header.sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(grid.isSortingEnabled());
    QVERIFY(header.sectionsClickable());
    // Section -1 means no sort indicator, so the list starts in the order found, which the loop
    // below checks record by record.
    QCOMPARE(header.sortIndicatorSection(), -1);
    for (int row = 0; row < 12; ++row) QCOMPARE(grid.Proxy().RecordOfRow(row), row);  // the order found

    // Typing does not edit, and the widths stay when the window changes size.
    ClickRow(grid, 0);
    // F2 would open an editor in an editable view. Finding no QLineEdit child shows that nothing
    // opened.
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.findChild<QLineEdit*>() == nullptr);  // no editor opened
    window.resize(window.width() + 100, window.height());
    QCOMPARE(grid.columnWidth(0), 217);

    // Dragging a header's edge resizes the column.
    QWidget* headerPort = grid.horizontalHeader()->viewport();
    // The last pixel of section 0 sits on its resize handle. The events are sent by hand so that
    // the move carries the left button as held, which is what makes the header resize rather than
    // hover.
    const QPoint edge(header.sectionViewportPosition(0) + header.sectionSize(0) - 1, header.height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, edge, headerPort->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(headerPort, &press);
    const QPoint left = edge - QPoint(60, 0);
    QMouseEvent move(QEvent::MouseMove, left, headerPort->mapToGlobal(left), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(headerPort, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, left, headerPort->mapToGlobal(left), Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(headerPort, &release);
    // The drag went 60 pixels to the left, so 217 − 60 = 157.
    QCOMPARE(grid.columnWidth(0), 157);
    QCOMPARE(header.sortIndicatorSection(), -1);  // resizing did not sort
}

void ResultGridTest::headerStyleAndInactiveStyle() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    // Only the font's pixel size and weight and the text colour are compared, so the family does
    // not matter to the outcome.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    grid.SetHeaderStyle(font, QColor(Qt::black));
    QCOMPARE(grid.horizontalHeader()->font().pixelSize(), 13);
    QVERIFY(grid.horizontalHeader()->font().bold());
    QCOMPARE(grid.horizontalHeader()->palette().color(QPalette::ButtonText), QColor(Qt::black));

    // Colours chosen to be unlike any default, so that a pixel equal to them can only come from
    // the inactive style.
    const QColor inactive(128, 128, 255), inactiveText(40, 40, 40);
    grid.SetInactiveStyle(inactive, inactiveText);
    AddHits(grid, {{"a.pas", "/src/"}, {"b.pas", "/src/"}});
    QVERIFY(ShowAndActivate(window));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    ClickRow(grid, 0);
    // A point of the focused row right of its short name, where only the background shows.
    const QRect row = grid.visualRect(grid.model()->index(0, 0));
    // Eight pixels in from the right end of the name cell, past the end of the short name "a.pas",
    // so the pixel shows only the row's background.
    const QPoint background(row.right() - 8, row.center().y());
    QVERIFY(Grab(*grid.viewport()).pixelColor(background) != inactive);

    window.other.setFocus();
    QTRY_VERIFY(!grid.hasFocus());
    // Repainting after the focus leaves is asynchronous, hence the QTRY that waits until the
    // background takes on the inactive colour.
    QTRY_COMPARE(Grab(*grid.viewport()).pixelColor(background), inactive);
    // Its name is drawn in the inactive text colour: the core of the glyphs has it exactly.
    const auto pixelsOf = [&](const QColor& colour) {
        const QImage image = Grab(*grid.viewport());
        int count = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) count += image.pixelColor(x, y) == colour;
        return count;
    };
    QVERIFY(pixelsOf(inactiveText) > 0);
    // Row 1 is sampled at the same x. It is not focused, so it keeps its own background.
    QVERIFY(
        Grab(*grid.viewport()).pixelColor(background.x(), grid.visualRect(grid.model()->index(1, 0)).center().y()) !=
        inactive);  // only the focused row

    grid.setFocus();
    QTRY_VERIFY(Grab(*grid.viewport()).pixelColor(background) != inactive);
    QCOMPARE(pixelsOf(inactiveText), 0);  // with the focus, the row's text is the palette's again
}

// The action is a verb followed by its argument. The counter is the record number plus one over
// the rows shown. "type he" matches only "help.pas" (record 10), giving "11/12". A first Down
// focuses row 0, so three Downs reach row 2. Sorted descending by name, row 1 is "unit1.pas" and
// the only "e" name is "edit.pas" (record 8).
void ResultGridTest::focusChangeReportsTheRecord_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("path");
    QTest::newRow("click on the third row") << "click 2" << -1 << 2 << "3/12" << "/src/ui/form.pas";
    QTest::newRow("first down arrow focuses the top row") << "down 1" << -1 << 0 << "1/12" << "/src/app/main.pas";
    QTest::newRow("down arrow three times") << "down 3" << -1 << 2 << "3/12" << "/src/ui/form.pas";
    QTest::newRow("end key") << "end" << -1 << 11 << "12/12" << "/src/net/net unit.pas";
    QTest::newRow("incremental search") << "type he" << -1 << 10 << "11/12" << "/doc/help.pas";
    QTest::newRow("incremental search with a space") << "type net u" << -1 << 11 << "12/12" << "/src/net/net unit.pas";
    QTest::newRow("incremental search ignores ascii case") << "type DAT" << -1 << 3 << "4/12" << "/src/db/data.pas";
    QTest::newRow("click after sorting by name") << "click 1" << 0 << 1 << "2/12" << "/src/unit1.pas";
    QTest::newRow("incremental search after sorting") << "type e" << 0 << 8 << "9/12" << "/src/ui/edit.pas";
}

void ResultGridTest::focusChangeReportsTheRecord() {
    QFETCH(QString, action);
    QFETCH(int, sortColumn);
    QFETCH(int, record);
    QFETCH(QString, counter);
    QFETCH(QString, path);

    WindowHarness harness;
    TResultGrid& grid = *harness.grid;
    AddHits(grid, TwelveHits());
    // The sort is applied before the window is shown, so the action acts on the sorted view.
    if (sortColumn >= 0) grid.sortByColumn(sortColumn, Qt::DescendingOrder);
    QVERIFY(ShowAndActivate(harness.Window()));
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    // section(' ', 1) takes everything from the second field to the end, so "type net u" splits
    // into the verb "type" and the argument "net u", space included.
    const QString verb = action.section(' ', 0, 0);
    const QString argument = action.section(' ', 1);
    if (verb == "click") {
        ClickRow(grid, argument.toInt());
    } else if (verb == "down") {
        for (int i = 0; i < argument.toInt(); ++i) QTest::keyClick(&grid, Qt::Key_Down);
    } else if (verb == "end") {
        QTest::keyClick(&grid, Qt::Key_End);
    } else {
        // keyClicks sends one key press per character. The long keyboard interval set in
        // initTestCase keeps them all in one search.
        QTest::keyClicks(&grid, argument);
    }

    QVERIFY(!focused.isEmpty());
    // Earlier emissions can come from intermediate steps, such as the first Down or each typed
    // letter, so only the last one is checked.
    QCOMPARE(focused.last().at(0).toInt(), record);
    QCOMPARE(grid.FocusedRecord(), record);
    QCOMPARE(harness.Counter(), counter);
    QCOMPARE(harness.Path(), path);
    // The focused row is the one highlighted row.
    const QModelIndexList selected = grid.selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).row(), grid.currentIndex().row());
}

void ResultGridTest::counterAfterSortShowsTheOrderFound() {
    WindowHarness harness;
    TResultGrid& grid = *harness.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(harness.Window()));

    // One click on the "File Name" caption puts "about.pas" (record 6) at row 0. The counter then
    // reads "7/12", a record position in found order, not the row.
    ClickHeader(grid, 0);
    ClickRow(grid, 0);
    QCOMPARE(grid.FocusedRecord(), 6);
    QCOMPARE(harness.Counter(), QStringLiteral("7/12"));
    QCOMPARE(harness.Path(), QStringLiteral("/src/ui/about.pas"));
    QCOMPARE(grid.RecordCount(), 12);  // sorting changed the view, not the store
    // Value addresses records in the store, so record 0 is still the first file found, whatever
    // the sort.
    QCOMPARE(grid.Value(0, 0), std::string("main.pas"));
}

void ResultGridTest::headerClickTogglesTheSortDirection() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));
    // Focuses "print.pas", record 4, before any sorting.
    ClickRow(grid, 4);
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    ClickHeader(grid, 0);
    QCOMPARE(NamesInViewOrder(grid).first(), QStringLiteral("about.pas"));
    QCOMPARE(NamesInViewOrder(grid).last(), QStringLiteral("zip.pas"));
    ClickHeader(grid, 0);
    QCOMPARE(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(NamesInViewOrder(grid).first(), QStringLiteral("zip.pas"));
    QStringList sorted = NamesInViewOrder(grid);
    // std::greater<> orders the QStrings with operator>, so the second click must give an exactly
    // descending list of names.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QCOMPARE(NamesInViewOrder(grid), sorted);
    // Sorting leaves the focus on its record.
    QCOMPARE(grid.FocusedRecord(), 4);
    // The focused record stays the same through both sorts, so no change is reported.
    QCOMPARE(focused.count(), 0);
}

void ResultGridTest::arrowKeysOnlyMoveTheFocus() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));

    // "m" matches "main.pas", record 0. Down then moves to row 1 in the unsorted view.
    QTest::keyClicks(&grid, "m");
    QCOMPARE(grid.FocusedRecord(), 0);  // main.pas
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.FocusedRecord(), 1);
    // The arrow ended the search: "a" starts a new one instead of making "ma".
    QTest::keyClicks(&grid, "a");
    QCOMPARE(grid.FocusedRecord(), 6);  // about.pas
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.FocusedRecord(), 5);
}

void ResultGridTest::escapeRestartsIncrementalSearch() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));

    QTest::keyClicks(&grid, "m");
    QCOMPARE(grid.FocusedRecord(), 0);
    // The search text grows to "mq". When no name matches, the focus is left where it was.
    QTest::keyClicks(&grid, "q");  // "mq" matches nothing: the focus stays
    QCOMPARE(grid.FocusedRecord(), 0);
    // Without the Escape, "a" would extend the search to "mqa" and match nothing, so the focus
    // would stay on record 0.
    QTest::keyClick(&grid, Qt::Key_Escape);
    QTest::keyClicks(&grid, "a");
    QCOMPARE(grid.FocusedRecord(), 6);
}

void ResultGridTest::incrementalSearchLooksInTheFocusedColumn() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    ClickRow(grid, 0);
    // Right moves to the other cell of the same row. The one emission counted so far is the
    // click's.
    QTest::keyClick(&grid, Qt::Key_Right);  // onto the "Path" cell of the same row
    QCOMPARE(grid.currentIndex().column(), 1);
    QCOMPARE(focused.count(), 1);  // the record did not change
    // The search now matches against the "Path" column. "/doc" is the folder of record 10 alone,
    // and the current column stays on 1.
    QTest::keyClicks(&grid, "/doc");
    QCOMPARE(grid.FocusedRecord(), 10);
    QCOMPARE(grid.currentIndex().column(), 1);
}

void ResultGridTest::rowsShownCountsOnlyRowsPassingTheFilter() {
    WindowHarness harness;
    TResultGrid& grid = *harness.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(harness.Window()));
    QCOMPARE(grid.RowsShown(), 12);

    // "/src/ui/" holds four records (2, 6, 8, 9) and "/doc/" holds one (10), so 5 rows pass.
    // Unsorted, row 4 is record 10, and the counter reads "11/5".
    grid.SetColumnFilter(1, {"/src/ui/", "/doc/"});
    QVERIFY(grid.IsColumnFiltered(1));
    QCOMPARE(grid.RowsShown(), 5);
    QCOMPARE(grid.RecordCount(), 12);
    ClickRow(grid, 4);
    QCOMPARE(grid.FocusedRecord(), 10);
    QCOMPARE(harness.Counter(), QStringLiteral("11/5"));  // record index / rows shown

    // Records just appended count at once, if they pass the filter.
    AddHit(grid, "new.pas", "/doc/");
    AddHit(grid, "other.pas", "/elsewhere/");
    QCOMPARE(grid.RowsShown(), 6);
    grid.ShowAppendedRecords();
    QCOMPARE(grid.model()->rowCount(), 6);

    // Clearing the filter shows all 14 stored records: the 12, plus the two appended.
    grid.ClearColumnFilter(1);
    QVERIFY(!grid.IsColumnFiltered(1));
    QCOMPARE(grid.RowsShown(), 14);
}

void ResultGridTest::filterDropDownFiltersAndClears() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    // A second "main.pas" in another folder makes 13 records with 12 distinct names. The drop-down
    // lists each name once, and checking "main.pas" shows two rows.
    AddHits(grid, {{"main.pas", "/old/"}});
    QVERIFY(ShowAndActivate(window));
    QWidget* headerPort = grid.horizontalHeader()->viewport();
    const QRect button = grid.Header().FilterButtonRect(0);
    QVERIFY(!button.isEmpty());
    // The button's picture before any filter, which later grabs are compared against to see the
    // active-filter mark come and go.
    const QImage plainButton = Grab(*headerPort).copy(button);
    QSignalSpy mouseUp(&grid, &TResultGrid::MouseUp);

    // A press on the filter button opens the popup. The test expects no sort and exactly one
    // MouseUp from it.
    QTest::mouseClick(headerPort, Qt::LeftButton, {}, button.center());
    auto* popup = qobject_cast<fif::TResultFilterPopup*>(QApplication::activePopupWidget());
    QVERIFY(popup != nullptr);
    QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);  // the button does not sort
    QCOMPARE(mouseUp.count(), 1);
    QListWidget& list = popup->List();
    QCOMPARE(list.count(), 1 + 12);  // "(All)" and the distinct names
    QCOMPARE(list.item(0)->text(), QStringLiteral("(All)"));
    // Right after "(All)" come the distinct names in ascending order, so "about.pas" is first.
    QCOMPARE(list.item(1)->text(), QStringLiteral("about.pas"));
    for (int row = 0; row < list.count(); ++row) QCOMPARE(list.item(row)->checkState(), Qt::Checked);

    // Unchecking "(All)" unchecks every value, and no row passes. Item 5 stands for any of them.
    list.item(0)->setCheckState(Qt::Unchecked);  // "(All)" off: every value off
    QCOMPARE(list.item(5)->checkState(), Qt::Unchecked);
    QCOMPARE(grid.RowsShown(), 0);
    const QList<QListWidgetItem*> main = list.findItems("main.pas", Qt::MatchExactly);
    QCOMPARE(main.size(), 1);
    main.at(0)->setCheckState(Qt::Checked);
    // With some values on and others off, "(All)" shows partially checked.
    QCOMPARE(list.item(0)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(grid.RowsShown(), 2);
    QVERIFY(grid.IsColumnFiltered(0));
    popup->close();
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    // The header shows the active filter.
    QTRY_VERIFY(Grab(*headerPort).copy(button) != plainButton);

    // Opened again, the drop-down shows the filter; "(All)" clears it.
    QTest::mouseClick(headerPort, Qt::LeftButton, {}, button.center());
    popup = qobject_cast<fif::TResultFilterPopup*>(QApplication::activePopupWidget());
    QVERIFY(popup != nullptr);
    QCOMPARE(popup->List().item(0)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(popup->List().findItems("main.pas", Qt::MatchExactly).at(0)->checkState(), Qt::Checked);
    QCOMPARE(popup->List().findItems("zip.pas", Qt::MatchExactly).at(0)->checkState(), Qt::Unchecked);
    // Checking "(All)" again removes the filter altogether, not only the mark, and turns every
    // value back on.
    popup->List().item(0)->setCheckState(Qt::Checked);
    QVERIFY(!grid.IsColumnFiltered(0));
    QCOMPARE(grid.RowsShown(), 13);
    QCOMPARE(popup->List().findItems("zip.pas", Qt::MatchExactly).at(0)->checkState(), Qt::Checked);
    QTest::keyClick(&popup->List(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTRY_COMPARE(Grab(*headerPort).copy(button), plainButton);
}

void ResultGridTest::filteringAwayTheFocusedRowMovesTheFocus() {
    WindowHarness harness;
    TResultGrid& grid = *harness.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(harness.Window()));
    ClickRow(grid, 2);
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    QStringList allButForm;
    for (const Hit& hit : TwelveHits()) {
        // Every name except record 2's, so only the focused row fails the filter.
        if (std::string(hit.name) != "form.pas") allButForm << hit.name;
    }
    grid.SetColumnFilter(0, allButForm);
    // Exactly one change is reported, to some other record that is still shown. Which one is not
    // fixed here, only that it differs from 2.
    QCOMPARE(focused.count(), 1);
    const int moved = focused.last().at(0).toInt();
    QVERIFY(moved >= 0 && moved != 2);
    QCOMPARE(grid.FocusedRecord(), moved);
    // Reported once the row has gone, so that the counter counts the rows still shown.
    QCOMPARE(harness.Counter(), QStringLiteral("%1/11").arg(moved + 1));
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(grid.selectionModel()->selectedRows().at(0).row(), grid.currentIndex().row());

    // An empty value list lets nothing through, unlike ClearColumnFilter, which removes the
    // filter. The focus then becomes −1, and a second change is reported.
    grid.SetColumnFilter(0, {});  // nothing passes
    QCOMPARE(focused.count(), 2);
    QCOMPARE(focused.last().at(0).toInt(), -1);
    QCOMPARE(grid.FocusedRecord(), -1);
}

void ResultGridTest::focusStaysOnItsRecordWhileRowsArriveSorted() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    // Sorted ascending by path before the window is shown, so the click on row 3 picks a record
    // somewhere inside the sorted order.
    grid.sortByColumn(1, Qt::AscendingOrder);
    QVERIFY(ShowAndActivate(window));
    ClickRow(grid, 3);
    const int record = grid.FocusedRecord();
    QVERIFY(record >= 0);
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    for (int i = 0; i < 600; ++i) {
        // 7919 mod 1000 is 919, which has no factor in common with 1000, so the 600 values of n
        // are all different. For example, i = 1 gives "f919.pas" in "/src/j/" (919 mod 26 = 9).
        // The 26 folders spread the arrivals above and below the focused row.
        const int n = (i * 7919) % 1000;
        AddHit(grid, "f" + std::to_string(n) + ".pas", "/src/" + std::string(1, char('a' + n % 26)) + "/");
        // Letting events run every 50 records lets the grid show pending records in batches while
        // more arrive.
        if (i % 50 == 0) QCoreApplication::processEvents();  // the announcements of a real search
        // The column is already sorted ascending, so this click turns it descending halfway
        // through the arrivals.
        if (i == 300) ClickHeader(grid, 1);  // the user turns the sort round meanwhile
    }
    // 12 + 600 = 612 rows, waited for because the rows are shown asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(grid.model()->rowCount(), 612, 10000);
    QCOMPARE(grid.FocusedRecord(), record);
    QCOMPARE(focused.count(), 0);
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
    // The one highlighted row still maps to the record focused before the arrivals.
    QCOMPARE(grid.Proxy().RecordOfRow(grid.selectionModel()->selectedRows().at(0).row()), record);

    // Still in order, now descending by path.
    for (int row = 1; row < grid.model()->rowCount(); ++row) {
        const std::string above = grid.Value(grid.Proxy().RecordOfRow(row - 1), 1);
        const std::string below = grid.Value(grid.Proxy().RecordOfRow(row), 1);
        // Each row must compare greater or equal to the next, using the grid's own text
        // comparison. The failing row number is printed.
        QVERIFY2(fif::TResultFilterProxy::CompareTexts(above, below) >= 0, qPrintable(QString::number(row)));
    }
}

void ResultGridTest::noRowIsFocusedByItself() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    QVERIFY(ShowAndActivate(window));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    // The rows come from AddHit alone and are waited for below. Neither their arrival nor the
    // focus returning may pick a current row.
    for (int i = 0; i < 40; ++i) AddHit(grid, "f" + std::to_string(i) + ".pas", "/src/");
    QTRY_COMPARE_WITH_TIMEOUT(grid.model()->rowCount(), 40, 10000);
    // The keyboard focus comes back to the list, as when the window is activated again.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&grid, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&grid, &in);
    window.other.setFocus();
    grid.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();

    QCOMPARE(grid.FocusedRecord(), -1);
    QVERIFY(!grid.currentIndex().isValid());
    QCOMPARE(focused.count(), 0);
}

void ResultGridTest::clearLeavesNoRowFocused() {
    WindowHarness harness;
    TResultGrid& grid = *harness.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(harness.Window()));
    ClickRow(grid, 5);
    QCOMPARE(harness.Path(), QStringLiteral("/src/lib/tools.pas"));
    QSignalSpy focused(&grid, &TResultGrid::FocusedRecordChanged);

    // This record is stored but not yet in the view. Clear must discard it too, so RecordCount and
    // RowsShown both read 0.
    AddHit(grid, "waiting.pas", "/src/");  // not yet shown when the list is emptied
    grid.Clear();
    // Clearing reports one change, to −1. The path box is updated by the window only on a focused
    // record, so it keeps the last path.
    QCOMPARE(focused.count(), 1);
    QCOMPARE(focused.last().at(0).toInt(), -1);
    QCOMPARE(grid.FocusedRecord(), -1);
    QCOMPARE(grid.RecordCount(), 0);
    QCOMPARE(grid.RowsShown(), 0);
    QCOMPARE(harness.Path(), QStringLiteral("/src/lib/tools.pas"));  // the window keeps the last path

    // The next search fills the list again with no row focused.
    AddHits(grid, TwelveHits());
    QCOMPARE(grid.FocusedRecord(), -1);
    QCOMPARE(focused.count(), 1);
    QCOMPARE(grid.RowsShown(), 12);
}

void ResultGridTest::noDataTextWhenNoRowIsShown() {
    // The literal is compared exactly, so any change to the no-data text must change it here as
    // well.
    QCOMPARE(TResultGrid::NoDataText(), QStringLiteral("<데이타 없음>"));
    TestWindow window;
    TResultGrid& grid = window.grid;
    QVERIFY(ShowAndActivate(window));
    const QRect band(0, 0, grid.viewport()->width(), 40);
    // The top 40 pixels of the empty viewport must hold more than 20 dark pixels, which is the
    // no-data text being drawn.
    QVERIFY(InkIn(Grab(*grid.viewport()), band) > 20);

    // Rows with empty cells draw nothing dark, so zero ink shows that the no-data text is gone
    // once rows exist.
    AddHits(grid, {{"", ""}, {"", ""}});  // rows without any text of their own
    QTRY_COMPARE(InkIn(Grab(*grid.viewport()), band), 0);

    // Rows are stored, but none passes, and the text appears again: it depends on rows shown, not
    // rows stored.
    grid.SetColumnFilter(0, {"nothing.pas"});  // rows exist, none shown
    QTRY_VERIFY(InkIn(Grab(*grid.viewport()), band) > 20);
}

// Sideways scrolls of a person: a tilt wheel or a touchpad on the rows, a notch at a time.
void ScrollSideways(TResultGrid& grid, int notches) {
    // Each notch is a horizontal angle delta of −120 with no pixel delta, sent to the viewport's
    // centre. The test checks that this moves the scroll bar away from the left end.
    const QPoint at = grid.viewport()->rect().center();
    for (int i = 0; i < notches; ++i) {
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &wheel);
    }
}

void ResultGridTest::newSearchStartsAtTheLeftEnd() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));
    const QHeaderView& header = *grid.horizontalHeader();

    ScrollSideways(grid, 20);
    // Sideways scrolling is applied asynchronously, hence the QTRY.
    QTRY_VERIFY(grid.horizontalScrollBar()->value() > 0);
    QVERIFY(header.sectionViewportPosition(0) < 0);

    // A new search: the list is emptied, then rows arrive. They are shown from the left end.
    grid.Clear();
    AddHits(grid, {{"a.pas", "/src/"}, {"b.pas", "/src/"}});
    QCoreApplication::processEvents();
    const QRect name = grid.visualRect(grid.model()->index(0, 0));
    QVERIFY2(grid.viewport()->rect().contains(name.topLeft()), "the first row's name cell is out of view");
    // The text of the first name must actually be painted, not just placed in view. This is
    // measured within the part of the cell that is visible.
    QTRY_VERIFY(InkIn(Grab(*grid.viewport()), name.intersected(grid.viewport()->rect())) > 10);  // its text drawn
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);
    QCOMPARE(header.sectionViewportPosition(0), 0);

    // The emptied list, too, has its header where the layout puts it, also when the names
    // column is wider than the list.
    grid.setColumnWidth(0, 400);
    ScrollSideways(grid, 20);
    QTRY_VERIFY(header.sectionViewportPosition(0) < 0);
    grid.Clear();
    QCoreApplication::processEvents();
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);
    QCOMPARE(header.sectionViewportPosition(0), 0);
    // Back to the start width, so the last part runs with the usual layout.
    grid.setColumnWidth(0, 217);

    // Scrolled sideways as far as it goes, the end of the widest path is in view: the rows
    // are not blank.
    AddHits(grid, TwelveHits());
    ScrollSideways(grid, 100);
    QTRY_COMPARE(grid.horizontalScrollBar()->value(), grid.horizontalScrollBar()->maximum());
    QVERIFY(grid.horizontalScrollBar()->maximum() > 0);
    // Row 4 is record 4, since the view is unsorted. Its cell is checked once the bar is at its
    // maximum, clipped to the visible part.
    const int widest = 4;  // "/src/report/"
    const QRect path = grid.visualRect(grid.model()->index(widest, 1)).intersected(grid.viewport()->rect());
    QVERIFY(path.isValid());
    QTRY_VERIFY(InkIn(Grab(*grid.viewport()), path) > 10);
}

void ResultGridTest::mouseUpForEveryButtonAndPlace_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right on a row") << "row" << Qt::RightButton;
    QTest::newRow("right on a header") << "header" << Qt::RightButton;
    QTest::newRow("right on the empty part") << "empty" << Qt::RightButton;
    QTest::newRow("left on a row") << "row" << Qt::LeftButton;
    QTest::newRow("left on a header") << "header" << Qt::LeftButton;
    QTest::newRow("middle on the empty part") << "empty" << Qt::MiddleButton;
}

void ResultGridTest::mouseUpForEveryButtonAndPlace() {
    QFETCH(QString, place);
    QFETCH(Qt::MouseButton, button);
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, {{"a.pas", "/src/"}, {"b.pas", "/src/"}});
    QVERIFY(ShowAndActivate(window));
    QSignalSpy mouseUp(&grid, &TResultGrid::MouseUp);
    QSignalSpy doubleClicks(&grid, &TResultGrid::DblClick);
    // The menu comes after the release, so that the preview is loaded first.
    QSignalSpy menu(&grid, &TResultGrid::ContextMenuRequested);
    QStringList order;
    // The grid is the context object. The two lambdas record the order in which the release and
    // the menu request arrive.
    connect(&grid, &TResultGrid::MouseUp, &grid, [&order] { order << "mouse up"; });
    connect(&grid, &TResultGrid::ContextMenuRequested, &grid, [&order] { order << "menu"; });

    if (place == "row") {
        ClickRow(grid, 1, button);
        // With either button, the press makes record 1 the focused one before the release.
        QCOMPARE(grid.FocusedRecord(), 1);  // the press focused the row first
    } else if (place == "header") {
        QTest::mouseClick(grid.horizontalHeader()->viewport(), button, {}, HeaderCaption(grid, 0));
    } else {
        // Forty pixels below the last row, still inside the viewport and on no index.
        const QPoint below(20, grid.visualRect(grid.model()->index(1, 0)).bottom() + 40);
        QVERIFY(grid.viewport()->rect().contains(below));
        QVERIFY(!grid.indexAt(below).isValid());
        QTest::mouseClick(grid.viewport(), button, {}, below);
    }
    QCOMPARE(mouseUp.count(), 1);
    QCOMPARE(mouseUp.at(0).at(0).value<Qt::MouseButton>(), button);
    QCOMPARE(doubleClicks.count(), 0);
    if (place == "row" && button == Qt::RightButton) {
        QCOMPARE(order, QStringList({"mouse up", "menu"}));
        // The menu's point comes as a global position. Mapped back into the viewport, it must fall
        // on the clicked row.
        QCOMPARE(grid.indexAt(grid.viewport()->mapFromGlobal(menu.at(0).at(0).toPoint())).row(), 1);
    } else {
        QCOMPARE(menu.count(), 0);
    }
}

void ResultGridTest::doubleClickOpensThePathShown() {
    // opened_ is a member and keeps paths from earlier cases, so it is emptied first.
    opened_.clear();
    WindowHarness harness;
    TResultGrid& grid = *harness.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(harness.Window()));
    QSignalSpy doubleClicks(&grid, &TResultGrid::DblClick);

    // A right double-click emits no DblClick, so the window opens nothing.
    QTest::mouseDClick(grid.viewport(), Qt::RightButton, {}, RowCenter(grid, 1));
    QCOMPARE(doubleClicks.count(), 0);  // only the left button double-clicks
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, RowCenter(grid, 1));
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(opened_, QStringList{"/src/unit1.pas"});

    // After the list was emptied, a double-click on it opens the path still shown.
    grid.Clear();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    QCOMPARE(doubleClicks.count(), 2);
    QCOMPARE(opened_, QStringList({"/src/unit1.pas", "/src/unit1.pas"}));
}

void ResultGridTest::cellHintShowsCutOffText_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("hint");
    // Long enough to overflow the 217-pixel names column. The "Path" case overflows instead at the
    // right edge of the list.
    const QString longName = QStringLiteral("a_file_name_far_too_long_for_its_column_of_217_pixels.pas");
    QTest::newRow("long name") << 0 << longName << "/src/" << true;
    QTest::newRow("short name") << 0 << "a.pas" << "/src/" << false;
    QTest::newRow("path cut off by the edge of the list") << 1 << "a.pas" << "/src/some/folder/" << true;
}

void ResultGridTest::cellHintShowsCutOffText() {
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(bool, hint);
    TestWindow window;
    TResultGrid& grid = window.grid;
    // One empty record is shown first, then its cells are set, so the hint must reflect values
    // changed after showing.
    AddHits(grid, {{"", ""}});
    grid.SetValue(0, 0, name.toStdString());
    grid.SetValue(0, 1, folder.toStdString());
    QVERIFY(ShowAndActivate(window));
    // Without the fade and roll effects a tooltip is visible as soon as it is shown.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // Clipped to the viewport, so the "Path" case aims at the centre of the visible sliver of the
    // cell.
    const QRect cell = grid.visualRect(grid.model()->index(0, column)).intersected(grid.viewport()->rect());
    const QPoint at = cell.center();
    // A ToolTip help event sent directly stands in for the mouse resting over the cell.
    QHelpEvent event(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    if (hint) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), column == 0 ? name : folder);
    } else {
        // A tooltip would be visible now (effects off): none was asked for.
        QVERIFY(!QToolTip::isVisible());
    }
    // Hidden again so that the next data row starts with no tooltip up.
    QToolTip::hideText();
}

void ResultGridTest::valuesComeBackAsTheBytesSet() {
    TResultGrid grid;
    // The raw bytes must come back unchanged from Value, whatever their encoding.
    const std::string raw = "\xb0\xa1\xb3\xaa.pas";  // code page 949 bytes, not UTF-8
    AddHit(grid, raw, "/src/\xff/");
    QCOMPARE(grid.RecordCount(), 1);
    QCOMPARE(grid.Value(0, 0), raw);
    QCOMPARE(grid.Value(0, 1), std::string("/src/\xff/"));
    // A column past the last, or a record past the end, gives an empty string.
    QCOMPARE(grid.Value(0, 2), std::string());
    QCOMPARE(grid.Value(5, 0), std::string());
    grid.ShowAppendedRecords();
    // The text shown is the code page conversion of the bytes, through the same ToWide function.
    QCOMPARE(grid.model()->index(0, 0).data().toString(),
             QString::fromStdU16String(fif::codepage::ToWide(raw)));
}

// A press on a row and moves of the mouse with the left button held, as a person drags.
void PressAndMove(QWidget* port, const QPoint& from, const std::vector<QPoint>& moves) {
    // The left button is carried as held in every move. There is no release, so callers send it
    // with Release, or press again.
    QMouseEvent press(QEvent::MouseButtonPress, from, port->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(port, &press);
    for (const QPoint& to : moves) {
        QMouseEvent move(QEvent::MouseMove, to, port->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(port, &move);
    }
}

void Release(QWidget* port, const QPoint& at) {
    QMouseEvent release(QEvent::MouseButtonRelease, at, port->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(port, &release);
}

void ResultGridTest::dragCarriesTheFileAndNeverScrollsSideways() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    // Record 12 has a name with bytes that are not UTF-8 and a space. Its URI and its plain text
    // show how each is encoded.
    AddHit(grid, "\xb0\xa1 b.pas", "/src/\xff/");  // bytes that are not UTF-8, and a space
    grid.ShowAppendedRecords();
    QVERIFY(ShowAndActivate(window));
    QWidget* port = grid.viewport();
    QSignalSpy mouseUp(&grid, &TResultGrid::MouseUp);
    // On the "Path" cell, which the list shows only in part: pressing it does not bring
    // the cell into view sideways, now or when the delayed scroll of the base view is due.
    const QPoint from = RowCenter(grid, 12, 1);
    const int distance = QApplication::startDragDistance();

    // Each move stays one pixel short of the drag distance along a single axis, so neither starts
    // a drag.
    PressAndMove(port, from, {from + QPoint(distance - 1, 0), from + QPoint(0, -(distance - 1))});
    QVERIFY(grid.findChild<QDrag*>() == nullptr);  // not far enough yet
    QCOMPARE(grid.FocusedRecord(), 12);
    // A fresh press on the same point, then a move of the full distance to the left, starts the
    // drag.
    PressAndMove(port, from, {from + QPoint(-distance, 0)});
    // The offscreen platform ends a drag at once; the drag object lives until the next turn.
    QDrag* drag = grid.findChild<QDrag*>();
    QVERIFY(drag != nullptr);
    // The URI percent-encodes each byte that is not UTF-8 and the space, and ends with CRLF. The
    // plain text carries the raw bytes.
    QCOMPARE(drag->mimeData()->data("text/uri-list"), QByteArray("file:///src/%FF/%B0%A1%20b.pas\r\n"));
    QCOMPARE(drag->mimeData()->data("text/plain"), QByteArray("/src/\xff/\xb0\xa1 b.pas"));
    QVERIFY(!(drag->supportedActions() & Qt::MoveAction));  // the user's file stays where it is
    Release(port, from + QPoint(-distance, 0));
    QCOMPARE(mouseUp.count(), 0);  // a drag is no click: the preview is not loaded
    QCOMPARE(grid.FocusedRecord(), 12);

    // A drag across the rows neither moves the focus nor scrolls.
    PressAndMove(port, RowCenter(grid, 3, 1),
                 {RowCenter(grid, 5, 1), RowCenter(grid, 9, 1), QPoint(port->width() - 1, 20)});
    Release(port, QPoint(port->width() - 1, 20));
    QCOMPARE(grid.FocusedRecord(), 3);
    // A click without moving loads the preview.
    QTest::mouseClick(port, Qt::LeftButton, {}, RowCenter(grid, 4, 1));
    QCOMPARE(mouseUp.count(), 1);
    QCOMPARE(grid.FocusedRecord(), 4);
    // Waits past the double-click interval, plus 200 ms, so any delayed scroll from the base view
    // has had its chance to run.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);
    QCOMPARE(grid.horizontalHeader()->sectionViewportPosition(0), 0);
}

void ResultGridTest::homeAndEndGoToTheFirstAndLastRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("record");
    // With or without Ctrl, Home goes to record 0 and End to record 11, always in column 0.
    QTest::newRow("home") << int(Qt::Key_Home) << Qt::KeyboardModifiers() << 0;
    QTest::newRow("end") << int(Qt::Key_End) << Qt::KeyboardModifiers() << 11;
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << 11;
}

void ResultGridTest::homeAndEndGoToTheFirstAndLastRow() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, record);
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));
    // The key starts from the middle row, record 5, so both directions are exercised.
    ClickRow(grid, 5);
    QTRY_VERIFY(grid.hasFocus());

    // Sent to the widget that actually has the focus, so the key goes where a person's would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(grid.FocusedRecord(), record);
    QCOMPARE(grid.currentIndex().column(), 0);
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);  // not sideways to the row's first or last cell
    QVERIFY(grid.viewport()->rect().intersects(grid.visualRect(grid.currentIndex())));
}

void ResultGridTest::ctrlCCopiesTheFullPath() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    AddHit(grid, "\xb0\xa1.pas", "/src/\xff/");
    grid.ShowAppendedRecords();
    QVERIFY(ShowAndActivate(window));
    QClipboard* clipboard = QApplication::clipboard();
    // A marker text, so a copy that did nothing can be told apart from one that did.
    clipboard->setText(QStringLiteral("before"));

    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // No row is focused yet, so Ctrl+C leaves the clipboard untouched.
    QCOMPARE(clipboard->text(), QStringLiteral("before"));  // no row focused: nothing copied

    ClickRow(grid, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // The copied text is the folder followed by the name, "/src/" + "unit1.pas".
    QCOMPARE(clipboard->text(), QStringLiteral("/src/unit1.pas"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // End focuses record 12. Its path goes to the clipboard as its raw bytes, under "text/plain".
    QCOMPARE(clipboard->mimeData()->data("text/plain"), QByteArray("/src/\xff/\xb0\xa1.pas"));  // the path's bytes
    // Where the platform has a selection clipboard, the path is checked there as well.
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->mimeData(QClipboard::Selection)->data("text/plain"), QByteArray("/src/\xff/\xb0\xa1.pas"));
}

void ResultGridTest::menuIsAskedForOnTheFocusedRow_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("asked");
    // The Menu key, Shift+F10 and a keyboard context menu event ask for a menu; plain F10 does
    // not. A mouse menu event does not either, because the menu follows the release instead.
    QTest::newRow("menu key") << "menu key" << true;
    QTest::newRow("shift+f10") << "shift+f10" << true;
    QTest::newRow("plain f10") << "f10" << false;
    QTest::newRow("keyboard's menu event") << "keyboard event" << true;
    QTest::newRow("mouse's menu event: the menu comes on release") << "mouse event" << false;
    QTest::newRow("menu key with no row focused") << "menu key, no row" << false;
}

void ResultGridTest::menuIsAskedForOnTheFocusedRow() {
    QFETCH(QString, action);
    QFETCH(bool, asked);
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    // Two Downs from no focus reach row 1, because the first only focuses row 0. The "no row" case
    // skips them.
    if (!action.endsWith("no row")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QSignalSpy menu(&grid, &TResultGrid::ContextMenuRequested);

    QWidget* focused = QApplication::focusWidget();
    if (action.startsWith("menu key")) {
        QTest::keyClick(focused, Qt::Key_Menu);
    } else if (action == "shift+f10") {
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
    } else if (action == "f10") {
        QTest::keyClick(focused, Qt::Key_F10);
    } else {
        // The synthetic event is placed on row 1, the focused row. Only the keyboard reason may
        // ask for a menu there.
        const auto reason = action == "mouse event" ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard;
        const QPoint at = RowCenter(grid, 1);
        QContextMenuEvent event(reason, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &event);
    }
    QCOMPARE(menu.count(), asked ? 1 : 0);
    if (asked) {
        // Under the focused row, in view.
        const QPoint at = grid.viewport()->mapFromGlobal(menu.at(0).at(0).toPoint());
        const QRect row = grid.visualRect(grid.currentIndex());
        QVERIFY(grid.viewport()->rect().contains(at));
        // The menu's point is on the bottom line of the focused row.
        QCOMPARE(at.y(), row.bottom());
    }
}

void ResultGridTest::focusFrameOnlyWhileTheListHasTheFocus() {
    TestWindow window;
    TResultGrid& grid = window.grid;
    AddHits(grid, TwelveHits());
    QVERIFY(ShowAndActivate(window));
    ClickRow(grid, 2);
    QTRY_VERIFY(grid.hasFocus());
    // The frame's dots, in the row's text colour, down the row's left end where no text is.
    const QRect row = grid.visualRect(grid.currentIndex());
    // The dots are drawn in the highlighted text colour, at x 1, where the row has no text.
    const QColor dots = grid.palette().color(QPalette::HighlightedText);
    const auto dotsAtLeftEnd = [&] {
        const QImage image = Grab(*grid.viewport());
        int count = 0;
        for (int y = row.top(); y <= row.bottom(); ++y) count += image.pixelColor(1, y) == dots;
        return count;
    };
    // At least three matching pixels down the row's left end means the dotted frame is drawn.
    QTRY_VERIFY(dotsAtLeftEnd() >= 3);

    window.other.setFocus();
    QTRY_VERIFY(!grid.hasFocus());
    // Once the focus leaves the list, no pixel down that column may match.
    QTRY_COMPARE(dotsAtLeftEnd(), 0);
    // Another row focused with the keyboard carries the frame.
    grid.setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(grid.FocusedRecord(), 3);
    // Grabbed right after the key, with no QTRY, so the frame must already be on row 3.
    const QImage image = Grab(*grid.viewport());
    const QRect next = grid.visualRect(grid.currentIndex());
    int count = 0;
    for (int y = next.top(); y <= next.bottom(); ++y) count += image.pixelColor(1, y) == dots;
    QVERIFY(count >= 3);
}

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(ResultGridTest)
#include "result_grid_test.moc"
