// The preview's loads on the offscreen platform: a file read at once and on a reader thread,
// the first NUL at every chunk edge, a read that fails on the reader thread, a load that a
// newer one abandons, the shown text while a large one loads, and what becomes of the match
// and its colours afterwards.
#include "preview/preview_load.h"
#include "platform/cp949.h"
#include "platform/thread_base.h"
#include "preview/preview_cp949.h"
#include "preview/preview_document.h"
#include "preview/preview_text.h"
#include "preview_window.h"
#include "styles/style_catalogue.h"
#include "text/utf8.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using namespace fif;

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Lines of 63 bytes and an LF, so that every chunk edge of 1 MiB is a line's start.
std::string LinesOfBytes(std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    for (std::size_t line = 0; text.size() < bytes; ++line) {
        std::string row = "line " + std::to_string(line);
        row.resize(63, '.');
        text += row + '\n';
    }
    text.resize(bytes);
    return text;
}

// Reads that the test holds or fails, through the loads' seam. The hook runs on the
// reading thread.
class THeldReads {
public:
    explicit THeldReads(std::string path) : path_(std::move(path)) {
        TPreviewLoad::SetChunkHookForTesting(
            [this](const std::string& path, std::uint64_t offset) { return Hook(path, offset); });
    }
    ~THeldReads() {
        Release();
        TPreviewLoad::SetChunkHookForTesting(nullptr);
    }

    // Holds the file's reading at its first chunk once a new document exists for it.
    void HoldOnceTheDocumentIsMade() {
        const std::lock_guard<std::mutex> lock(mutex_);
        holdMadeDocument_ = true;
    }
    // Fails the file's reads from `offset` on with `error`.
    void FailFrom(std::uint64_t offset, int error) {
        const std::lock_guard<std::mutex> lock(mutex_);
        failFrom_ = offset;
        error_ = error;
    }
    bool Held() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return held_;
    }
    int Chunks() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return chunks_;
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            holdMadeDocument_ = false;
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    int Hook(const std::string& path, std::uint64_t offset) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (path != path_) return 0;
        ++chunks_;
        if (holdMadeDocument_ && TNewDocument::Alive() > 0) {
            held_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
        }
        return offset >= failFrom_ ? error_ : 0;
    }

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holdMadeDocument_ = false;
    bool held_ = false;
    bool released_ = false;
    int chunks_ = 0;
    std::uint64_t failFrom_ = ~std::uint64_t(0);
    int error_ = 0;
};

}  // namespace

class PreviewLoadTest : public QObject {
    Q_OBJECT

private:
    std::string Write(const std::string& name, const std::string& bytes) { return WriteFixture(*dir_, name, bytes); }
    std::string Folder() const { return dir_->path().toStdString() + "/"; }

    // Waits until no load is under way and every reader thread has ended.
    static bool Settled(TAdvMemo& memo) {
        return QTest::qWaitFor([&] { return !memo.IsLoading() && TThread::RunningThreads() == 0; }, 60000);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TPreviewWindow> view_;
    std::unique_ptr<QObject> styleOwner_;

private slots:
    void init() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        view_ = std::make_unique<TPreviewWindow>();
        styleOwner_ = std::make_unique<QObject>();
        const TStyleCatalogue styles = CreateStyleCatalogue(styleOwner_.get());
        view_->pascal = styles[0];
        view_->sql = styles[7];
    }

    void cleanup() {
        view_.reset();
        QVERIFY(QTest::qWaitFor([] { return TThread::RunningThreads() == 0; }, 60000));
        QCOMPARE(TNewDocument::Alive(), 0);
        styleOwner_.reset();
        dir_.reset();
    }

    // Past the first megabyte the reader's rule of the first NUL was never tested: a file
    // "abc\0" + 2 MiB showed 1,049,645 bytes. The NUL stands just before, at and just after
    // the first chunk's edge, and far into a file read on a thread.
    void firstNulEndsTheTextAtEveryChunkEdge_data() {
        QTest::addColumn<qulonglong>("fileBytes");
        QTest::addColumn<qulonglong>("nulAt");
        for (const qulonglong size : {2 * kMiB, 6 * kMiB}) {
            const char* path = size > TPreviewLoad::kAtOnceBytes ? "on a thread" : "at once";
            QTest::addRow("%s, 1 MiB - 1", path) << size << qulonglong(kMiB - 1);
            QTest::addRow("%s, 1 MiB", path) << size << qulonglong(kMiB);
            QTest::addRow("%s, 1 MiB + 1", path) << size << qulonglong(kMiB + 1);
        }
        QTest::addRow("on a thread, 4 MiB + 5") << qulonglong(6 * kMiB) << qulonglong(4 * kMiB + 5);
        QTest::addRow("on a thread, 6 MiB - 1") << qulonglong(6 * kMiB) << qulonglong(6 * kMiB - 1);
    }
    void firstNulEndsTheTextAtEveryChunkEdge() {
        QFETCH(qulonglong, fileBytes);
        QFETCH(qulonglong, nulAt);
        std::string bytes = LinesOfBytes(fileBytes);
        bytes[nulAt] = '\0';
        const std::string folder = Write("nul.txt", bytes);
        view_->pane->ShowRecord("nul.txt", folder, QString());
        QCOMPARE(view_->memo->IsLoading(), fileBytes > TPreviewLoad::kAtOnceBytes);
        QVERIFY(Settled(*view_->memo));
        const TViewerText expected = ViewerTextFromBytes(bytes);
        QCOMPARE(view_->memo->LineCount(), static_cast<long>(expected.lineCount));
        QCOMPARE(view_->memo->TextBytes().size(), expected.text.size());
        QVERIFY(view_->memo->TextBytes() == expected.text);
        QVERIFY(view_->failures.isEmpty());
    }

    // A read that failed on the reader thread was told by a signal that no test watched.
    void readFailureOnTheReaderThreadIsReportedAndKeepsTheOldView() {
        const std::string folder = Write("old.sql", "-- old\n");
        view_->pane->ShowRecord("old.sql", folder, QString());
        QsciLexer* oldLexer = view_->memo->lexer();
        QVERIFY(oldLexer);
        Write("large.pas", LinesOfBytes(6 * kMiB));
        THeldReads reads(folder + "large.pas");
        reads.FailFrom(2 * kMiB, EIO);
        view_->pane->ShowRecord("large.pas", folder, QStringLiteral("line"));
        QVERIFY(view_->memo->IsLoading());
        QVERIFY(Settled(*view_->memo));
        QCOMPARE(view_->failures, QStringList{QString::fromStdString("Cannot open file \"" + folder + "large.pas\". " +
                                                                     std::generic_category().message(EIO))});
        QCOMPARE(view_->memo->TextBytes(), std::string("-- old"));
        QVERIFY(view_->memo->SyntaxStyles() == view_->sql);
        QCOMPARE(view_->memo->lexer(), oldLexer);
    }

    // Each superseded reader read its file to the end and built a document to throw away:
    // ten clicks on large results held gigabytes and kept both cores busy for seconds.
    void newerLoadAbandonsTheOlderAtItsNextChunk() {
        const std::string folder = Write("older.txt", LinesOfBytes(12 * kMiB));
        THeldReads reads(folder + "older.txt");
        reads.HoldOnceTheDocumentIsMade();
        view_->pane->ShowRecord("older.txt", folder, QStringLiteral("line"));
        QVERIFY(QTest::qWaitFor([&] { return reads.Held(); }, 60000));
        QCOMPARE(TNewDocument::Alive(), 1);
        const int chunksRead = reads.Chunks();

        Write("newer.txt", "newer line\n");
        view_->pane->ShowRecord("newer.txt", folder, QStringLiteral("line"));
        QVERIFY(!view_->memo->IsLoading());
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 7"));
        reads.Release();
        // The older reader ends at its next chunk, and its document goes with it.
        QVERIFY(QTest::qWaitFor([] { return TThread::RunningThreads() == 0; }, 60000));
        QCOMPARE(TNewDocument::Alive(), 0);
        QCOMPARE(reads.Chunks(), chunksRead);
        QApplication::processEvents();
        QCOMPARE(view_->memo->TextBytes(), std::string("newer line"));
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 7"));
        QVERIFY(view_->failures.isEmpty());
    }

    // Making the new document from the reader thread rebuilt the shown viewer's record of
    // its lines: from then until the swap the viewer drew only the first line of a file of
    // 3,000 while panel 2 still counted 3,000.
    void shownTextStaysDrawnWholeUntilTheNewOneTakesItsPlace() {
        QVERIFY(view_->Show());
        std::string shown;
        for (int line = 1; line <= 3000; ++line) shown += "shown line " + std::to_string(line) + "\n";
        const std::string folder = Write("shown.txt", shown);
        view_->pane->ShowRecord("shown.txt", folder, QStringLiteral("line 2990"));
        QCOMPARE(view_->status, QStringLiteral("2,990 / 3,000 - 7"));

        Write("large.txt", LinesOfBytes(6 * kMiB));
        THeldReads reads(folder + "large.txt");
        reads.HoldOnceTheDocumentIsMade();
        view_->pane->ShowRecord("large.txt", folder, QStringLiteral("line"));
        QVERIFY(QTest::qWaitFor([&] { return reads.Held(); }, 60000));
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, 2999), 2999L);
        QCOMPARE(view_->memo->LineCount(), 3000L);
        QCOMPARE(view_->status, QStringLiteral("1 / 3,000 - 1"));
        // The rows at the end of the shown file are drawn, down to the bottom of the view.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 3000UL);
        const QImage image = view_->memo->viewport()->grab().toImage();
        int textPixels = 0;
        for (int y = image.height() / 2; y < image.height(); ++y)
            for (int x = view_->memo->marginWidth(0) + 2; x < image.width(); ++x)
                textPixels += qGray(image.pixel(x, y)) < 128;
        QVERIFY2(textPixels > 100, qPrintable(QStringLiteral("%1 dark pixels in the lower half").arg(textPixels)));

        reads.Release();
        QVERIFY(Settled(*view_->memo));
        QCOMPARE(view_->memo->LineCount(), static_cast<long>(6 * kMiB / 64));
        QCOMPARE(view_->memo->LineBytes(0).substr(0, 7), std::string("line 0."));
    }

    // A long line without ASCII was cut at exactly a row's bytes, inside a character: every
    // row began with a broken one. It is cut between its characters in the text the viewer
    // shows (the file's UTF-8, or its code page 949 decoded): each row is whole characters
    // of the file's line, and the rows joined give the line.
    void longLineIsCutIntoRowsBetweenCharacters_data() {
        QTest::addColumn<QByteArray>("file");   // one line
        QTest::addColumn<QByteArray>("shown");  // the line as the viewer shows it
        QTest::addColumn<bool>("fromCp949");
        const std::string utf8 = Repeated("한국어", 3000) + "needle";
        QTest::newRow("UTF-8") << QByteArray::fromStdString(utf8) << QByteArray::fromStdString(utf8) << false;
        QTest::newRow("CP949") << QByteArray::fromStdString(Repeated("\xC7\xD1\xB1\xB9\xBE\xEE", 2000) + "needle")
                               << QByteArray::fromStdString(Repeated("한국어", 2000) + "needle") << true;
    }
    void longLineIsCutIntoRowsBetweenCharacters() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, shown);
        QFETCH(bool, fromCp949);
        const std::string folder = Write("hangul.txt", file.toStdString());
        view_->pane->ShowRecord("hangul.txt", folder, QStringLiteral("needle"));
        QVERIFY(Settled(*view_->memo));
        QCOMPARE(view_->memo->LineCount(), 1L);
        const std::string text(
            reinterpret_cast<const char*>(view_->memo->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
            static_cast<std::size_t>(view_->Send(QsciScintillaBase::SCI_GETLENGTH)));
        std::vector<std::string> rows(1);
        for (const char ch : text) {
            if (ch == '\n')
                rows.emplace_back();
            else
                rows.back().push_back(ch);
        }
        QVERIFY(rows.size() > 1);
        std::string joined, fileBytes;
        long columns = 0;
        for (const std::string& row : rows) {
            QVERIFY2(IsValidUtf8(row), qPrintable(QStringLiteral("the row at %1 cuts a character").arg(joined.size())));
            joined += row;
            columns += Cp949Column(row);
            fileBytes += fromCp949 ? cp949::FromUtf8(row).value_or("?") : row;
        }
        QVERIFY(joined == shown.toStdString());
        QVERIFY(fileBytes == file.toStdString());  // each row is whole characters of the file's line
        if (fromCp949) QCOMPARE(columns, static_cast<long>(file.size()));
        QVERIFY(view_->failures.isEmpty());
    }

    // A match that a long line's cut splits was selected, and panel 2 said so, but neither
    // of its halves was in view.
    void matchAcrossARowCutIsBroughtIntoViewWithBothRows() {
        QVERIFY(view_->Show());
        const std::string longLine = std::string(997, 'a') + "needle" + std::string(20'000, 'b');
        std::string text;
        for (int line = 1; line <= 100; ++line) text += "line " + std::to_string(line) + "\n";
        const std::string folder = Write("cut.txt", text + longLine + "\n");
        view_->pane->ShowRecord("cut.txt", folder, QStringLiteral("needle"));
        QCOMPARE(view_->status, QStringLiteral("101 / 101 - 998"));
        QCOMPARE(view_->Selected(), std::string("nee\ndle"));  // the rows' line end is no part of the file
        const long startRow = view_->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view_->Caret());
        const long endRow = view_->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view_->Anchor());
        QCOMPARE(endRow, startRow + 1);
        const auto inView = [&] {
            const long first = view_->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
            const long shown = view_->Send(QsciScintillaBase::SCI_LINESONSCREEN);
            const long cutX = view_->Send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0,
                                          view_->Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, startRow));
            const long startX = view_->Send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, view_->Caret());
            return first <= startRow && endRow < first + shown && startX >= view_->memo->marginWidth(0) &&
                   cutX <= view_->memo->viewport()->width();
        };
        QTRY_VERIFY(inView());
        QCOMPARE(view_->status, QStringLiteral("101 / 101 - 998"));
    }

    // A match is brought into view again once colouring reaches its line; once the user
    // has moved the selection, the view is theirs.
    void movingTheSelectionDropsTheMatchWaitingForItsColours() {
        QVERIFY(view_->Show());
        std::string text;
        while (text.size() < 3 * kMiB + kMiB / 2) text += "begin x := y + 1; { a comment } end;\n";
        std::string after;
        for (int line = 0; line < 200; ++line) after += "end;\n";
        const std::string folder = Write("far.pas", text + "needle;\n" + after);
        view_->pane->ShowRecord("far.pas", folder, QStringLiteral("needle"));
        QCOMPARE(view_->Selected(), std::string("needle"));
        QVERIFY(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) < static_cast<long>(text.size()));
        const long matchRow = view_->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view_->Caret());
        // The user moves the cursor and scrolls below the match.
        view_->memo->setFocus();
        QTRY_VERIFY(view_->memo->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        const unsigned long below = static_cast<unsigned long>(matchRow + 100);
        view_->memo->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, below);
        QTRY_VERIFY_WITH_TIMEOUT(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) > static_cast<long>(text.size()),
                                 60000);
        QTest::qWait(100);
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), static_cast<long>(below));
    }

    // The lexer colours a slice at a time, less than the editor asks for; the slices reach
    // the shown rows wherever the view is moved, near or far.
    void colouringReachesTheShownRowsInSlices() {
        QVERIFY(view_->Show());
        std::string text;
        while (text.size() < 2 * kMiB) text += "begin x := y + 1; { a comment } end;\n";
        const std::string folder = Write("slices.pas", text);
        view_->pane->ShowRecord("slices.pas", folder, QString());
        const long shown = view_->Send(QsciScintillaBase::SCI_LINESONSCREEN);
        long first = 0;
        for (const long step : {1800L, 2000L, 2300L, 2600L, 3000L, 3500L, 4000L, 5000L, 6000L, 8000L}) {
            first += step;
            view_->memo->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(first));
            const long end = view_->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, first + shown);
            QTRY_VERIFY2_WITH_TIMEOUT(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) >= end,
                                      qPrintable(QStringLiteral("rows from %1 coloured").arg(first)), 10000);
        }
    }
};

QTEST_MAIN(PreviewLoadTest)
#include "preview_load_test.moc"
