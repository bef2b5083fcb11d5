// The parts of the result list that need no window: the store with its batched
// announcements, the sort order of texts, and incremental search.

#include "results/result_filter_proxy.h"
#include "results/result_inc_search.h"
#include "results/result_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

using fif::TResultFilterProxy;
using fif::TResultIncSearch;
using fif::TResultModel;

namespace {

// Adds one record and fills its name (item 0) and folder (item 1) without announcing it. The new
// record's index is taken as RecordCount() - 1, so this relies on AppendRecord adding exactly one
// record at the end. Views learn of the record only after an announcement.
void Append(TResultModel& store, const std::string& name, const std::string& folder) {
    store.AppendRecord();
    const int record = store.RecordCount() - 1;
    store.SetValue(record, 0, name);
    store.SetValue(record, 1, folder);
}

}  // namespace

class ResultLogicTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each slot that has a matching _data slot once per row that slot adds, and QFETCH
    // reads that row's columns.
    void storeKeepsTheBytesThatWereSet_data();
    void storeKeepsTheBytesThatWereSet();
    void storeIgnoresIndexesOutOfRange();
    void viewsLearnOfFilledRecordsInOneBatch();
    void largeBacklogIsAnnouncedOverSeveralTurns();
    void clearDropsRecordsStillWaiting();

    void textsSortByFoldedBytes_data();
    void textsSortByFoldedBytes();
    void distinctValuesAreSortedAndUnique();
    void sortedRowsMatchAFullSortAfterEveryBatch_data();
    void sortedRowsMatchAFullSortAfterEveryBatch();
    void changedTextMovesItsRowAndTheFocusWithIt();

    void incrementalSearch_data();
    void incrementalSearch();
    void pauseStartsANewPrefix();
};

void ResultLogicTest::storeKeepsTheBytesThatWereSet_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("a.pas") << QStringLiteral("a.pas");
    // Valid UTF-8 is shown decoded, so the Korean name reads back as the same characters.
    QTest::newRow("korean") << QByteArray("한글.pas") << QStringLiteral("한글.pas");
    // A name that is not valid UTF-8 keeps its bytes; the raw bytes show as escapes.
    QTest::newRow("not utf-8") << QByteArray("\xff\xfe.pas") << (QString(QChar(0xDCFF)) + QChar(0xDCFE) + ".pas");
    // An empty byte string reads back as empty bytes and shows as an empty QString.
    QTest::newRow("empty") << QByteArray() << QString();
}

void ResultLogicTest::storeKeepsTheBytesThatWereSet() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    TResultModel store;
    Append(store, bytes.toStdString(), "/src/");
    // The record must be announced before index(0, 0) is valid for data() and flags(). Value()
    // reads the store directly and needs no announcement.
    store.AnnounceAppended();
    QCOMPARE(store.Value(0, 0), bytes.toStdString());
    QCOMPARE(store.Value(0, 1), std::string("/src/"));
    QCOMPARE(store.data(store.index(0, 0)).toString(), shown);
    // Results are read-only: the item flags carry no Qt::ItemIsEditable.
    QVERIFY(!(store.flags(store.index(0, 0)) & Qt::ItemIsEditable));
}

void ResultLogicTest::storeIgnoresIndexesOutOfRange() {
    TResultModel store;
    // A value set before any record exists is dropped, so it cannot turn up in the record appended
    // next, which still reads "a.pas".
    store.SetValue(0, 0, "lost");  // no record yet
    Append(store, "a.pas", "/src/");
    // Only items 0 and 1 are filled here. Item 2 and record -1 are ignored, and no record is
    // added, since RecordCount stays 1.
    store.SetValue(0, 2, "no such item");
    store.SetValue(-1, 0, "no such record");
    QCOMPARE(store.RecordCount(), 1);
    QCOMPARE(store.Value(0, 0), std::string("a.pas"));
    // Reading past the last record, or with a negative item, gives an empty string instead of
    // failing.
    QCOMPARE(store.Value(1, 0), std::string());
    QCOMPARE(store.Value(0, -1), std::string());
}

void ResultLogicTest::viewsLearnOfFilledRecordsInOneBatch() {
    TResultModel store;
    QSignalSpy inserted(&store, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&store, &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 5; ++i) Append(store, "f" + std::to_string(i) + ".pas", "/src/");

    // The records are in the store at once, the views hear of them on a later turn.
    QCOMPARE(store.RecordCount(), 5);
    QCOMPARE(store.Value(4, 0), std::string("f4.pas"));
    // Until an announcement runs on the event loop, rowCount() stays 0, even though Value() can
    // already read all five records.
    QCOMPARE(store.rowCount(), 0);
    // QTRY_COMPARE_WITH_TIMEOUT runs the event loop until rowCount() reaches 5 or 10 seconds pass,
    // which lets the queued announcement run.
    QTRY_COMPARE_WITH_TIMEOUT(store.rowCount(), 5, 10000);
    // All five appends end in one rowsInserted. Its arguments are (parent, first, last), so first
    // 0 and last 4 cover rows 0 to 4.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(changed.count(), 0);  // filled before the views saw them

    store.SetValue(2, 0, "renamed.pas");  // a record the views know of
    // Once a record has been announced, each SetValue on it raises exactly one dataChanged.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store.data(store.index(2, 0)).toString(), QStringLiteral("renamed.pas"));
}

void ResultLogicTest::largeBacklogIsAnnouncedOverSeveralTurns() {
    TResultModel store;
    // One more than three full batches, so the backlog cannot fit into three announcements of
    // kAnnounceBatchLimit rows.
    const int records = 3 * TResultModel::kAnnounceBatchLimit + 1;
    for (int i = 0; i < records; ++i) Append(store, "f.pas", "/src/");
    // The spy is attached after the appends, which run no event loop, so it sees only the
    // announcements below.
    QSignalSpy inserted(&store, &QAbstractItemModel::rowsInserted);
    // AnnounceSome announces one full batch at once. The remaining 2 * limit + 1 records follow on
    // later event-loop turns.
    store.AnnounceSome(TResultModel::kAnnounceBatchLimit);
    QCOMPARE(store.rowCount(), TResultModel::kAnnounceBatchLimit);
    QTRY_COMPARE_WITH_TIMEOUT(store.rowCount(), records, 10000);
    // Four rowsInserted in all: the direct batch, and three from later turns that together cover
    // the remaining 2 * limit + 1 rows.
    QCOMPARE(inserted.count(), 4);
    // Every row was told exactly once, in order.
    int next = 0;
    // Each batch must start at the row after the previous batch's last row (arguments 1 and 2 are
    // first and last). The final one must end at records - 1, so no row is skipped or told twice.
    for (const QList<QVariant>& batch : inserted) {
        QCOMPARE(batch.at(1).toInt(), next);
        next = batch.at(2).toInt() + 1;
    }
    QCOMPARE(next, records);
}

void ResultLogicTest::clearDropsRecordsStillWaiting() {
    TResultModel store;
    Append(store, "a.pas", "/src/");
    store.AnnounceAppended();
    Append(store, "b.pas", "/src/");
    // Clear drops both the announced "a.pas" and "b.pas", which was appended but not yet
    // announced.
    store.Clear();
    QCOMPARE(store.RecordCount(), 0);
    QCOMPARE(store.rowCount(), 0);
    QSignalSpy inserted(&store, &QAbstractItemModel::rowsInserted);
    QVERIFY(!store.AnnouncementDue());  // no stale announcement can come
    // processEvents runs any announcement already queued, and the spy shows that none arrives for
    // the cleared "b.pas".
    QCoreApplication::processEvents();
    QCOMPARE(inserted.count(), 0);
    // After Clear, numbering starts again: the next record is record 0, and it can be announced at
    // once.
    Append(store, "c.pas", "/src/");
    store.AnnounceAppended();
    QCOMPARE(store.rowCount(), 1);
    QCOMPARE(store.Value(0, 0), std::string("c.pas"));
}

void ResultLogicTest::textsSortByFoldedBytes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("letters") << QByteArray("a.pas") << QByteArray("b.pas");
    QTest::newRow("case ignored") << QByteArray("a.pas") << QByteArray("B.pas");
    // Once folded, "unit" equals the first four bytes of "UNIT1", so the shorter text comes first.
    QTest::newRow("prefix first") << QByteArray("unit") << QByteArray("UNIT1");
    // '_' is byte 0x5F and 'Z' is 0x5A. Folding turns 'Z' into 'z' (0x7A), so it sorts after the
    // underscore instead of before it.
    QTest::newRow("letters fold to lower case, after the underscore") << QByteArray("_") << QByteArray("Z");
    // UTF-8 keeps code point order under plain byte comparison, so 가 (U+AC00) sorts before 나
    // (U+B098) without decoding.
    QTest::newRow("hangul in dictionary order") << QByteArray("가.pas") << QByteArray("나.pas");
    // Hangul in UTF-8 begins with a byte above 0x7F, so it sorts after every ASCII byte, 'z'
    // included.
    QTest::newRow("ascii before hangul") << QByteArray("z.pas") << QByteArray("가.pas");
    // Bytes that are not valid UTF-8 are compared as raw bytes too, so 0xFF sorts after 'a'
    // (0x61).
    QTest::newRow("raw high bytes after ascii") << QByteArray("a") << QByteArray("\xff");
}

void ResultLogicTest::textsSortByFoldedBytes() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QVERIFY(TResultFilterProxy::CompareTexts(before.toStdString(), after.toStdString()) < 0);
    QVERIFY(TResultFilterProxy::CompareTexts(after.toStdString(), before.toStdString()) > 0);
    // Lowercasing a text must not change how it compares, which checks the ASCII folding for each
    // row.
    QCOMPARE(TResultFilterProxy::CompareTexts(before.toStdString(), before.toLower().toStdString()), 0);
}

void ResultLogicTest::distinctValuesAreSortedAndUnique() {
    TResultModel store;
    TResultFilterProxy proxy(store);
    for (const char* name : {"b.pas", "a.pas", "B.pas", "b.pas", "c.pas", "a.pas"}) Append(store, name, "/src/");
    // Exact duplicates collapse, but "B.pas" and "b.pas" both stay although they compare equal
    // once folded. "B.pas" comes first even though "b.pas" was found first.
    QCOMPARE(proxy.DistinctValues(0), QStringList({"a.pas", "B.pas", "b.pas", "c.pas"}));
    QCOMPARE(proxy.DistinctValues(1), QStringList({"/src/"}));
    // Only items 0 and 1 were set, so column 2 yields an empty list.
    QCOMPARE(proxy.DistinctValues(2), QStringList());
}

void ResultLogicTest::sortedRowsMatchAFullSortAfterEveryBatch_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("filtered");
    // Eight rows: both columns, both orders, with and without the filter. The order travels
    // through the table as an int and is cast back in the test.
    for (const int column : {0, 1}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            for (const bool filtered : {false, true}) {
                QTest::addRow("%s %s%s", column == 0 ? "name" : "path",
                              order == Qt::AscendingOrder ? "ascending" : "descending", filtered ? ", filtered" : "")
                    << column << int(order) << filtered;
            }
        }
    }
}

// Rows arrive in batches while a sort (and maybe a filter) is active; each is placed by
// itself. After every batch the rows shown must be exactly the records that pass the
// filter, in the order a full sort gives: the column's text with ASCII case folded, equal
// texts in the order found. No batch may rebuild the whole view.
void ResultLogicTest::sortedRowsMatchAFullSortAfterEveryBatch() {
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(bool, filtered);
    const auto sortOrder = static_cast<Qt::SortOrder>(order);
    TResultModel store;
    TResultFilterProxy proxy(store);
    // QAbstractItemModelTester watches every signal and answer of the proxy, and fails the test
    // through QtTest when rows, indexes and counts disagree.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Few distinct texts, differing in case or in a byte past a long common part, so that
    // ties and near ties are the rule.
    const std::vector<std::string> names{"b.pas",  "A.pas",     "a.pas",     "B.PAS",
                                         "가.pas", "unit1.pas", "Unit1.pas", "unit10.pas"};
    const std::vector<std::string> folders{"/home/user/src/deep/er/", "/home/user/src/deep/Er/", "/home/user/src/",
                                           "/home/user/src/deep/era/", "/가/"};
    const QSet<QString> passing{"b.pas", "B.PAS", "unit1.pas", "가.pas"};
    // A record is expected when no filter is set, or when its column 0 text is one of the passing
    // names.
    auto accepts = [&](int record) { return !filtered || passing.contains(store.Text(record, 0)); };

    // The filter and the sort are set while the store is empty, so every later row arrives into an
    // active sort.
    if (filtered) proxy.SetColumnFilter(0, passing);
    proxy.sort(column, sortOrder);
    // The spies are attached after sort(), so they count only the rebuilds caused by the batches;
    // both must stay at zero.
    QSignalSpy rebuilt(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);

    int n = 0;
    // Batch sizes grow as 1 + 5 * batch (1, 6, 11, ... 56), 342 records in all.
    for (int batch = 0; batch < 12; ++batch) {
        for (int k = 0; k < 1 + batch * 5; ++k, ++n)
            Append(store, names[(n * 5 + batch) % names.size()], folders[(n * 3 + k) % folders.size()]);
        store.AnnounceAppended();

        std::vector<int> expected;
        for (int record = 0; record < store.RecordCount(); ++record)
            if (accepts(record)) expected.push_back(record);
        // Stable-sorting record indexes that start in ascending order keeps equal texts in the
        // order found. The comparison is flipped for descending.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int byText = TResultFilterProxy::CompareTexts(store.Bytes(a, column), store.Bytes(b, column));
            return sortOrder == Qt::AscendingOrder ? byText < 0 : byText > 0;
        });
        std::vector<int> shown;
        for (int row = 0; row < proxy.rowCount(); ++row) shown.push_back(proxy.RecordOfRow(row));
        QCOMPARE(shown, expected);
        // mapFromSource must agree with RecordOfRow for every row, so both directions of the
        // mapping stay consistent.
        for (int row = 0; row < proxy.rowCount(); ++row)
            QCOMPARE(proxy.mapFromSource(store.index(shown[row], column)).row(), row);
    }
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(reset.count(), 0);

    // Turning the sort round or back to the order found reorders what is there.
    proxy.sort(column, sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    // After reversing, adjacent rows must be in the opposite order by text. Equal texts still keep
    // ascending record order instead of being reversed with them.
    for (int row = 1; row < proxy.rowCount(); ++row) {
        const int byText = TResultFilterProxy::CompareTexts(store.Bytes(proxy.RecordOfRow(row - 1), column),
                                                            store.Bytes(proxy.RecordOfRow(row), column));
        QVERIFY(sortOrder == Qt::AscendingOrder ? byText >= 0 : byText <= 0);
        if (byText == 0) QVERIFY(proxy.RecordOfRow(row - 1) < proxy.RecordOfRow(row));
    }
    // sort(-1) drops sorting, and the rows then stand in record order.
    proxy.sort(-1);
    for (int row = 1; row < proxy.rowCount(); ++row) QVERIFY(proxy.RecordOfRow(row - 1) < proxy.RecordOfRow(row));
}

void ResultLogicTest::changedTextMovesItsRowAndTheFocusWithIt() {
    TResultModel store;
    TResultFilterProxy proxy(store);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The sort by column 0 is set before the records arrive.
    proxy.sort(0, Qt::AscendingOrder);
    for (const char* name : {"c.pas", "a.pas", "e.pas", "b.pas", "d.pas"}) Append(store, name, "/src/");
    store.AnnounceAppended();
    auto order = [&] {
        std::vector<int> records;
        for (int row = 0; row < proxy.rowCount(); ++row) records.push_back(proxy.RecordOfRow(row));
        return records;
    };
    // Sorted by name: a (record 1), b (3), c (0), d (4), e (2).
    QCOMPARE(order(), std::vector<int>({1, 3, 0, 4, 2}));
    // A persistent index follows its record as rows move.
    const QPersistentModelIndex focus = proxy.index(2, 0);  // record 0, "c.pas"

    store.SetValue(0, 0, "f.pas");  // moves down, past every other row
    QCOMPARE(order(), std::vector<int>({1, 3, 4, 2, 0}));
    QCOMPARE(focus.row(), 4);
    // '0' is byte 0x30, below every letter, so "0.pas" goes to the top.
    store.SetValue(0, 0, "0.pas");  // and up to the top
    QCOMPARE(order(), std::vector<int>({0, 1, 3, 4, 2}));
    QCOMPARE(focus.row(), 0);

    // Only records 0, 1 and 3 hold one of the three passing names.
    proxy.SetColumnFilter(0, {"0.pas", "a.pas", "b.pas"});
    QCOMPARE(order(), std::vector<int>({0, 1, 3}));
    store.SetValue(4, 0, "b.pas");  // now passes the filter, after the other b.pas
    QCOMPARE(order(), std::vector<int>({0, 1, 3, 4}));
    store.SetValue(1, 0, "x.pas");  // no longer passes
    QCOMPARE(order(), std::vector<int>({0, 3, 4}));
    proxy.ClearColumnFilter(0);
    // With the filter cleared, records 2 ("e.pas") and 1 ("x.pas") come back in sorted place after
    // the two "b.pas" rows.
    QCOMPARE(order(), std::vector<int>({0, 3, 4, 2, 1}));
    QCOMPARE(focus.row(), 0);
}

void ResultLogicTest::incrementalSearch_data() {
    QTest::addColumn<QStringList>("typed");  // one key each
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<QString>("expectedPrefix");
    // Rows: "Main.pas", "makefile", "my unit.pas", "zeta.pas", "Ärger.pas"
    QTest::newRow("first row that starts with it") << QStringList{"m"} << 0 << "m";
    QTest::newRow("ascii case ignored") << QStringList{"M", "A", "K"} << 1 << "MAK";
    QTest::newRow("space is a character") << QStringList{"m", "y", " ", "u"} << 2 << "my u";
    // "zq" matches no row, so the q is not kept: Type returns -1 and the prefix stays "z".
    QTest::newRow("character matching nothing is dropped") << QStringList{"z", "q"} << -1 << "z";
    // "ä" does not match "Ä" because only ASCII letters fold, so no row matches and the prefix
    // stays empty.
    QTest::newRow("only ascii letters fold") << QStringList{"ä"} << -1 << "";
    QTest::newRow("same non-ascii letter matches") << QStringList{"Ä"} << 4 << "Ä";
}

void ResultLogicTest::incrementalSearch() {
    QFETCH(QStringList, typed);
    QFETCH(int, expectedRow);
    QFETCH(QString, expectedPrefix);
    const QStringList rows{"Main.pas", "makefile", "my unit.pas", "zeta.pas", "Ärger.pas"};
    auto textOfRow = [&rows](int row) { return QStringView(rows.at(row)); };
    // The argument is the pause, in the units of the times given to Type, after which a key starts
    // a new prefix.
    TResultIncSearch search(400);
    int row = -1;
    qint64 now = 1000;
    // Keys come 10 apart from 1010 on, well within 400, so each one extends the prefix. Type gets
    // the row count and a callback giving each row's text, and returns the matched row or -1.
    for (const QString& key : typed) row = search.Type(key, now += 10, static_cast<int>(rows.size()), textOfRow);
    QCOMPARE(row, expectedRow);
    QCOMPARE(search.Prefix(), expectedPrefix);
}

void ResultLogicTest::pauseStartsANewPrefix() {
    const QStringList rows{"alpha", "beta", "bat"};
    auto textOfRow = [&rows](int row) { return QStringView(rows.at(row)); };
    TResultIncSearch search(400);
    QCOMPARE(search.Type("b", 1000, 3, textOfRow), 1);
    QCOMPARE(search.Type("a", 1400, 3, textOfRow), 2);  // "ba", within the interval
    // This key comes 401 after the last one, just over the interval, so "a" starts a new prefix
    // and matches "alpha". The gap of exactly 400 before it still counted as within.
    QCOMPARE(search.Type("a", 1801, 3, textOfRow), 0);  // after a pause: "a" alone
    QCOMPARE(search.Prefix(), QStringLiteral("a"));
    // Reset clears the prefix whatever the time, so "b" only 9 later still starts a new prefix.
    search.Reset();
    QCOMPARE(search.Type("b", 1810, 3, textOfRow), 1);
    QCOMPARE(search.Prefix(), QStringLiteral("b"));
    QCOMPARE(search.Type("x", 1820, 0, textOfRow), -1);  // no rows
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which gives the announcements an
// event loop without a GUI.
QTEST_GUILESS_MAIN(ResultLogicTest)
#include "result_logic_test.moc"
