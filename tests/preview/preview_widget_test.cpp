// The preview pane on the offscreen platform: the viewer loaded from fixture files made
// here, the pane's handlers, the find, the cursor status and the lexer's colours.
#include "preview/adv_memo.h"
#include "preview_window.h"
#include "preview/memo_lexer.h"
#include "styles/memo_lexer_rules.h"
#include "preview/preview_load.h"
#include "preview/preview_pane.h"
#include "styles/style_catalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using namespace fif;

namespace {

// The process's resident memory in MB from /proc/self/status (field "VmRSS:" or "VmHWM:").
double StatusMegabytes(const char* field) {
    // Reads the status file line by line. The value after the field name is in kB, so it is
    // divided by 1024. A missing file or field gives 0, so a difference of two readings is then
    // meaningless rather than an error.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// How many pixels of the viewer's text area are drawn in the selection's navy.
int SelectionPixels(TAdvMemo& memo) {
    // The pixel colour must equal (0, 0, 128) exactly, so blended edge pixels are not counted. Any
    // other text drawn in exactly this colour would be counted too, which is why the callers only
    // ask for zero, more than zero or more than 20.
    const QImage image = memo.viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 128)) ++count;
    return count;
}

}  // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it. So every test
// gets a fresh temporary folder and a fresh preview window, and no file, style or loaded text
// carries over from one test to the next.
class PreviewWidgetTest : public QObject {
    Q_OBJECT

private:
    // Writes `bytes` into the fixture folder; returns the folder path with its slash.
    std::string Write(const std::string& name, const std::string& bytes) { return WriteFixture(*dir_, name, bytes); }
    // Used to build a fixture's full path, for example to read its size from disk. It ends in a
    // slash like the folder that Write returns.
    std::string Folder() const { return dir_->path().toStdString() + "/"; }

    // A file of `lines` lines where line `hitLine` (from 1) holds "needle" at `hitColumn` (from 1).
    static std::string Lines(int lines, int hitLine, int hitColumn, const std::string& hit = "needle") {
        std::string text;
        for (int line = 1; line <= lines; ++line) {
            if (line == hitLine)
                text += std::string(static_cast<std::size_t>(hitColumn - 1), 'x') + hit + " tail";
            else
                text += "line " + std::to_string(line);
            text += "\n";
        }
        return text;
    }

    // Owns the fixture folder; resetting it removes the folder and every file written into it.
    std::unique_ptr<QTemporaryDir> dir_;
    // The window under test. Its viewer, pane, status text, failure list and style pointers are
    // read and set directly by the tests.
    std::unique_ptr<TPreviewWindow> view_;

private slots:
    // The English (United States) locale makes the status use commas as thousands separators, as
    // in "399,990 / 400,000 - 9", which several tests compare literally.
    void init() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dir_ = std::make_unique<QTemporaryDir>();
        // A folder that cannot be created fails the test before any fixture is written.
        QVERIFY(dir_->isValid());
        view_ = std::make_unique<TPreviewWindow>();
    }

    void cleanup() {
        // The window goes first, while the fixture files it may still be reading exist; only then
        // are the folder and its files removed.
        view_.reset();
        dir_.reset();
    }

    void startsWithOneEmptyLineAndTheLayoutSettings() {
        TAdvMemo& memo = *view_->memo;
        QCOMPARE(memo.LineCount(), 1L);
        QCOMPARE(memo.LineBytes(0), std::string());
        QCOMPARE(memo.CursorLine(), 0L);
        QCOMPARE(memo.CursorColumn(), 0L);
        QVERIFY(view_->status.isEmpty());
        QVERIFY(memo.SyntaxStyles() == nullptr);
        QCOMPARE(memo.wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(memo.tabWidth(), 4);
        QCOMPARE(memo.edgeMode(), QsciScintilla::EdgeLine);
        QCOMPARE(memo.edgeColumn(), 80);
        QCOMPARE(memo.edgeColor(), QColor(226, 226, 226));
        // The text stays editable: later tests type into it and undo. The file itself is never
        // written.
        QVERIFY(!memo.isReadOnly());
        QCOMPARE(memo.UndoLimit(), 100);
        // The frame the other views of the window have (a black box stood out among them).
        QCOMPARE(memo.frameShape(), QFrame::StyledPanel);
        QCOMPARE(memo.frameShadow(), QFrame::Sunken);
        QCOMPARE(memo.lineWidth(), 1);
        // Highlighting of the cursor's line is off, and margin 0 is a line-number margin.
        QVERIFY(!view_->Send(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_GETMARGINTYPEN, 0), long(QsciScintillaBase::SC_MARGIN_NUMBER));
        // SCI_TEXTWIDTH measures "00000" in the line-number style, so the margin is checked
        // against five digits as drawn, not against a fixed pixel count.
        const long fiveDigits = memo.SendScintilla(
            QsciScintillaBase::SCI_TEXTWIDTH, static_cast<uintptr_t>(QsciScintillaBase::STYLE_LINENUMBER), "00000");
        QVERIFY(memo.marginWidth(0) >= fiveDigits);
        // SCI_STYLEGETFONT copies the font name into this zeroed buffer, which keeps the name
        // terminated. The buffer is reused for the line-number style.
        char family[64] = {};
        memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, 0UL, static_cast<void*>(family));
        QCOMPARE(QString::fromLatin1(family), QStringLiteral("Liberation Mono"));
        memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT,
                           static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER), static_cast<void*>(family));
        QCOMPARE(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
        // Scintilla returns the colour as a number; 0 has all three parts zero.
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_STYLEGETFORE, 0), 0L);  // black
    }

    void firstOccurrenceSelectedInViewWithFocusAndStatus() {
        // Show maps the window on the offscreen platform, which is needed for focus and for the
        // view's first visible line to mean anything.
        QVERIFY(view_->Show());
        const std::string folder = Write("hit.txt", Lines(50, 40, 9));
        view_->pane->ShowRecord("hit.txt", folder, QStringLiteral("needle"));

        QCOMPARE(view_->findNextEdit->text(), QStringLiteral("needle"));
        QCOMPARE(view_->status, QStringLiteral("40 / 50 - 9"));
        QCOMPARE(view_->memo->CursorLine(), 39L);
        QCOMPARE(view_->memo->CursorColumn(), 8L);
        QCOMPARE(view_->Selected(), std::string("needle"));
        // A caret below the anchor means the selection runs backwards, so the cursor, and with it
        // the status, stands at the match's start.
        QVERIFY(view_->Caret() < view_->Anchor());  // the cursor stands at the match's start
        // Focus arrives through the event loop once the window is active, so it is polled for up
        // to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(view_->memo->hasFocus(), 10000);
        const long first = view_->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const long shown = view_->Send(QsciScintillaBase::SCI_LINESONSCREEN);
        // For example, with 20 lines on screen, any first line from 20 through 39 keeps line index
        // 39 visible.
        QVERIFY2(first <= 39 && 39 < first + shown, "line 40 is in view");
    }

    // A line is placed by the widths of its colours. Laid out plain and coloured only
    // when drawn, a line whose coloured text is narrower than plain text had its match
    // scrolled to where the coloured line no longer reached: an empty view.
    void matchFarRightIsDrawnOnceItsLineIsColoured_data() {
        // Each row sets how far right the match lies inside the string literal and how many lines
        // precede it. The largest row puts the match after a long run of plain lines, well below
        // the view's start.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("near the start") << 1000 << 60;
        QTest::newRow("far right") << 3000 << 60;
        QTest::newRow("after 2 MB of lines") << 1000 << 120'000;
    }
    void matchFarRightIsDrawnOnceItsLineIsColoured() {
        QFETCH(int, column);
        QFETCH(int, lineCount);
        auto owner = std::make_unique<QObject>();
        // Pascal with every coloured element in a much smaller font than plain text.
        TMemoStylerSettings narrow = *CreateStyleCatalogue(owner.get())[0];
        for (TElementStyle& element : narrow.AllStyles) element.Font.Height = -5;
        // The styler belongs to owner. The window's pointer is cleared at the end, before owner
        // and the styler go at the function's end.
        view_->pascal = new TAdvCustomMemoStyler(narrow, owner.get());
        QVERIFY(view_->Show());
        // lineCount - 2 plain lines with no hit, then the match's line and "end.", making
        // lineCount lines in all.
        std::string text = Lines(lineCount - 2, 0, 0);
        text += "  ShowMessage('" + std::string(static_cast<std::size_t>(column), 'y') + " needle');\nend.\n";
        const std::string folder = Write("far.pas", text);
        view_->pane->ShowRecord("far.pas", folder, QStringLiteral("needle"));
        QTRY_VERIFY(view_->memo->hasFocus());
        QCOMPARE(view_->Selected(), std::string("needle"));
        // Until the idle colouring has reached the line, and after.
        QTRY_VERIFY_WITH_TIMEOUT(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) >=
                                     view_->Send(QsciScintillaBase::SCI_GETLENGTH) - 6, 20000);
        // Polled, since the repaint after colouring comes through the event loop. More than 20
        // navy pixels means the highlighted match is actually on screen.
        QTRY_VERIFY2(SelectionPixels(*view_->memo) > 20, "the selected match is drawn");
        view_->pascal = nullptr;
    }

    void selectionIsDrawnOnlyWhileTheViewerHasTheFocus() {
        QVERIFY(view_->Show());
        const std::string folder = Write("sel.txt", "some needle here\n");
        view_->pane->ShowRecord("sel.txt", folder, QStringLiteral("needle"));
        // The match is drawn highlighted while the viewer holds the focus.
        QTRY_VERIFY(view_->memo->hasFocus());
        QVERIFY(SelectionPixels(*view_->memo) > 0);
        // Moving the focus to the search field stops the highlight being drawn.
        view_->searchEdit->setFocus();
        QTRY_VERIFY(view_->searchEdit->hasFocus());
        QCOMPARE(SelectionPixels(*view_->memo), 0);
        QVERIFY(view_->HasSelection());  // still selected, only not drawn
    }

    void findNextOnTheSameLineThenLaterThenNone() {
        QVERIFY(view_->Show());
        const std::string folder = Write("next.txt", "a\nfoo and foo\nb\nc foo\nd\n");
        view_->pane->ShowRecord("next.txt", folder, QStringLiteral("foo"));
        QCOMPARE(view_->status, QStringLiteral("2 / 5 - 1"));

        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("2 / 5 - 9"));
        QCOMPARE(view_->Selected(), std::string("foo"));
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("4 / 5 - 3"));
        QCOMPARE(view_->Selected(), std::string("foo"));

        // No occurrence below: the selection goes, the cursor and the status stay.
        view_->searchEdit->setFocus();
        QTRY_VERIFY(view_->searchEdit->hasFocus());
        // Counts cursor reports from here on; a failed find must emit none.
        QSignalSpy moves(view_->memo, &TAdvMemo::CursorChange);
        view_->pane->FindNext();
        QVERIFY(!view_->HasSelection());
        QCOMPARE(view_->memo->CursorLine(), 3L);
        QCOMPARE(view_->memo->CursorColumn(), 2L);
        QCOMPARE(view_->status, QStringLiteral("4 / 5 - 3"));
        QCOMPARE(moves.count(), 0);
        QVERIFY(view_->searchEdit->hasFocus());
    }

    void afterAFailedFindTheNextStartsAtTheCursorsLineStart() {
        // The failed find put the selection at line 0, column 0, away from the cursor's
        // line, so the next find searches that whole line again.
        const std::string folder = Write("again.txt", "x\nfoo foo\n");
        view_->pane->ShowRecord("again.txt", folder, QStringLiteral("foo"));
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 5"));
        view_->pane->FindNext();
        QVERIFY(!view_->HasSelection());
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 5"));
        view_->pane->FindNext();
        // This find starts again at the cursor line's start, so it finds the foo at column 1
        // rather than nothing.
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 1"));
        QCOMPARE(view_->Selected(), std::string("foo"));
    }

    void findFoldsAsciiCaseOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("statuses");  // one per find, "" for none
        // The file is "Hello HELLO hello" then "ÄPFEL äpfel". Every ASCII-folded "hello" is found
        // at columns 1, 7 and 13, and the final "" is the failed fourth find.
        QTest::newRow("ascii letters fold")
            << QStringLiteral("hello") << QStringLiteral("1 / 2 - 1|1 / 2 - 7|1 / 2 - 13|");
        QTest::newRow("capitals fold too")
            << QStringLiteral("HELLO") << QStringLiteral("1 / 2 - 1|1 / 2 - 7|1 / 2 - 13|");
        // Ä differs from ä in its second byte, which is not folded. Only the lowercase word
        // matches, at byte column 8: Ä takes 2 bytes, PFEL 4 and the space 1.
        QTest::newRow("non-ascii byte for byte") << QStringLiteral("äpfel") << QStringLiteral("2 / 2 - 8|");
        // Only the capital word matches, since ASCII folding cannot turn ä's bytes into Ä's.
        QTest::newRow("non-ascii capital") << QStringLiteral("ÄPFEL") << QStringLiteral("2 / 2 - 1|");
    }

    void findFoldsAsciiCaseOnly() {
        QFETCH(QString, text);
        QFETCH(QString, statuses);
        const std::string folder = Write("case.txt", "Hello HELLO hello\n\xC3\x84PFEL \xC3\xA4pfel\n");
        view_->pane->ShowRecord("case.txt", folder, text);
        QStringList seen;
        // One pass per expected entry. Each pass records the current status, or "" without a
        // selection, and then finds the next. For "hello" the passes record 1, 7, 13 and then ""
        // after the third find fails.
        for (const QString& expected : statuses.split('|')) {
            // The loop variable only counts the passes; the recorded values are compared as one
            // joined string afterwards.
            Q_UNUSED(expected);
            seen << (view_->HasSelection() ? view_->status : QString());
            view_->pane->FindNext();
        }
        QCOMPARE(seen.join('|'), statuses);
    }

    // Find-previous is find-next backwards: before the selection on the cursor's line, then
    // the lines above, the last occurrence of a line first; no wrapping.
    void findPreviousIsFindNextBackwards_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");     // n: find next, p: find previous
        QTest::addColumn<QString>("statuses");  // after the load and each step; "" when nothing is selected
        QTest::newRow("back over the same line, then none; after none the whole line")
            << QByteArray("a\nfoo and foo\nb\nc foo\nd\n") << QStringLiteral("FOO") << QStringLiteral("nnpppp")
            << QStringLiteral("2 / 5 - 1|2 / 5 - 9|4 / 5 - 3|2 / 5 - 9|2 / 5 - 1||2 / 5 - 9");
        // "aa" at columns 1 and 3 of "aaaa". Find-next resumes at the selection's end, byte 2,
        // which skips the overlapping one at column 2. Find-previous takes the last occurrence
        // ending at or before the selection's start, byte 2: the one at column 1.
        QTest::newRow("overlapping occurrences") << QByteArray("aaaa") << QStringLiteral("aa") << QStringLiteral("np")
                                                 << QStringLiteral("1 / 1 - 1|1 / 1 - 3|1 / 1 - 1");
        // 996 a's put the first "straddle" at column 997, across the border after 1,000 bytes. 996
        // + 8 + 20,000 + 1 puts the second at column 21,005.
        const QByteArray longLine = QByteArray(996, 'a') + "straddle" + QByteArray(20'000, 'b') + "straddle";
        QTest::newRow("across the rows of a long line")
            << longLine + "\nshort straddle\n"
            << QStringLiteral("straddle") << QStringLiteral("nnppp")
            << QStringLiteral("1 / 2 - 997|1 / 2 - 21,005|2 / 2 - 7|1 / 2 - 21,005|1 / 2 - 997|");
    }

    void findPreviousIsFindNextBackwards() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(QString, statuses);
        const std::string folder = Write("back.txt", content.toStdString());
        view_->pane->ShowRecord("back.txt", folder, text);
        // Returns "" when nothing is selected, the status when the selected text is the sought
        // text ignoring case, and a marker otherwise. The marker makes a wrong match show up in
        // the joined comparison.
        const auto seen = [this, &text] {
            if (!view_->HasSelection()) return QString();
            // A match across two rows of a long line holds the line end between them.
            const QString selected = QString::fromStdString(view_->Selected()).remove(QLatin1Char('\n'));
            return selected.compare(text, Qt::CaseInsensitive) == 0 ? view_->status : QStringLiteral("wrong selection");
        };
        QStringList seenAll{seen()};
        for (const QChar step : steps) {
            // Each step records what it showed. The handler's result must agree: true exactly when
            // a selection is shown after it.
            const bool found = step == QLatin1Char('n') ? view_->pane->FindNext() : view_->pane->FindPrevious();
            seenAll << seen();
            QCOMPARE(found, !seenAll.back().isEmpty());
        }
        QCOMPARE(seenAll.join('|'), statuses);
    }

    void tabBeforeTheMatchCountsFourColumns() {
        const std::string folder = Write("tab.txt", "\tfoo\n");
        view_->pane->ShowRecord("tab.txt", folder, QStringLiteral("foo"));
        // The tab is held as four spaces, and the status column counts them: "foo" is at column 5,
        // not 2.
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 5"));
        QCOMPARE(view_->memo->LineBytes(0), std::string("    foo"));
    }

    void extensionPicksTheStyleAndTxtShowsPlain() {
        auto owner = std::make_unique<QObject>();
        view_->pascal = CreateStyleCatalogue(owner.get())[0];
        const std::string folder = Write("a.b.pas", "begin end;\n");
        Write("notes.txt", "begin end;\n");
        view_->pane->ShowRecord("a.b.pas", folder, QString());
        // For "a.b.pas" only the last extension is looked up.
        QCOMPARE(view_->lookedUp.back(), std::string(".pas"));
        QVERIFY(view_->memo->SyntaxStyles() == view_->pascal);
        QVERIFY(view_->memo->lexer() != nullptr);

        view_->pane->ShowRecord("notes.txt", folder, QString());
        QCOMPARE(view_->lookedUp.back(), std::string(".txt"));
        // ".txt" has no style, so the viewer has neither styles nor a lexer.
        QVERIFY(view_->memo->SyntaxStyles() == nullptr);
        QVERIFY(view_->memo->lexer() == nullptr);
        // Colours the whole text at once, so the styles checked below are final rather than
        // waiting on idle colouring.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        for (long pos = 0; pos < view_->Send(QsciScintillaBase::SCI_GETLENGTH); ++pos)
            QCOMPARE(view_->Send(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)), 0L);
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_STYLEGETFORE, 0), 0L);
    }

    void emptySearchTextSelectsNothing() {
        const std::string folder = Write("some.txt", "abc\nabc\n");
        // Without search text, the record opens at its first line and column.
        view_->pane->ShowRecord("some.txt", folder, QString());
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 1"));
        // An empty search text finds nothing (-1) and leaves the caret at 0 without a selection.
        QCOMPARE(view_->memo->FindTextFromCursor(QString(), TAdvMemo::kFindForward), -1L);
        QVERIFY(!view_->HasSelection());
        QCOMPARE(view_->Caret(), 0L);
    }

    void clickOnTheMatchLineMakesFindNextStartThere() {
        QVERIFY(view_->Show());
        // "foo" starts at bytes 0, 8 and 16, that is, columns 1, 9 and 17.
        const std::string folder = Write("click.txt", "foo bar foo baz foo\n");
        view_->pane->ShowRecord("click.txt", folder, QStringLiteral("foo"));
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 1"));
        // A click at column 9, inside the second foo: find-next starts there, so it finds
        // the third one; starting after the old selection would find the second.
        const long x = view_->Send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 9);
        const long y = view_->Send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 9);
        QTest::mouseClick(view_->memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(x) + 1, int(y) + 3));
        // The status follows the click through the event loop, so it is polled. The click clears
        // the selection.
        QTRY_COMPARE(view_->status, QStringLiteral("1 / 1 - 10"));
        QVERIFY(!view_->HasSelection());
        view_->pane->FindNext();
        // The search starts at the clicked byte 9, inside the second foo, so it finds the third
        // one at byte 16.
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 17"));
    }

    void selectionOverSeveralLinesSearchesFromTheCursorsLineStart() {
        const std::string folder = Write("multi.txt", "foo\nfoo x foo\n");
        view_->pane->ShowRecord("multi.txt", folder, QStringLiteral("foo"));
        // Select from line 1 column 9 back to line 0 column 1: the cursor stands on line 0.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_SETSEL, 13UL, 1L);
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 1"));
    }

    void findDoesNotWrapAndLongLinesDoNotWrap() {
        const std::string longLine(5000, 'y');
        const std::string folder = Write("wrap.txt", "foo\n" + longLine + "\nbar\n");
        view_->pane->ShowRecord("wrap.txt", folder, QStringLiteral("bar"));
        // The search starts on the last line, where "bar" is.
        QCOMPARE(view_->status, QStringLiteral("3 / 3 - 1"));
        view_->findNextEdit->setText(QStringLiteral("foo"));
        view_->pane->FindNext();
        QVERIFY(!view_->HasSelection());
        QCOMPARE(view_->memo->CursorLine(), 2L);
        // The 5,000-byte line takes one display line, not several.
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_WRAPCOUNT, 1), 1L);
        QCOMPARE(view_->memo->wrapMode(), QsciScintilla::WrapNone);
    }

    // The failed file's style coloured the old text (an SQL file drawn as Pascal): a load
    // that fails keeps the old view whole, its text, its style and its colours.
    void openFailureReportsAndKeepsTheOldView() {
        QVERIFY(view_->Show());
        auto owner = std::make_unique<QObject>();
        const TStyleCatalogue styles = CreateStyleCatalogue(owner.get());
        view_->pascal = styles[0];
        // Catalogue entry 7 is checked to be SQL before the test relies on it.
        view_->sql = styles[7];
        QCOMPARE(QString::fromStdString(view_->sql->Description), QStringLiteral("SQL"));
        // A comment in SQL, plain words to Pascal; a comment to Pascal, words to SQL.
        const std::string folder = Write("old.sql", "-- one select\n{ two needle }\n");
        view_->pane->ShowRecord("old.sql", folder, QStringLiteral("needle"));
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 7"));
        QsciLexer* shownLexer = view_->memo->lexer();
        QVERIFY(shownLexer);
        // The edit makes an undo step and changes the text, so keeping the old view can be told
        // apart from reloading the old file.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "typed ");
        QVERIFY(view_->memo->CanUndoStep());
        view_->searchEdit->setFocus();
        QTRY_VERIFY(view_->searchEdit->hasFocus());
        // The picture is taken with the focus elsewhere, so no cursor is drawn in it.
        const QImage before = view_->memo->viewport()->grab().toImage();

        const std::string missing = folder + "gone.pas";
        // The missing file has the Pascal extension and its search text occurs in the old text.
        // Neither is used: the style stays SQL and nothing is selected.
        view_->pane->ShowRecord("gone.pas", folder, QStringLiteral("two"));
        // The message joins the full path and the system's text for a missing file, from the
        // generic error category.
        QCOMPARE(view_->failures, QStringList{QString::fromStdString("Cannot open file \"" + missing + "\". " +
                                                                     std::generic_category().message(ENOENT))});
        // The search field takes the new record's text even though its file could not be opened.
        QCOMPARE(view_->findNextEdit->text(), QStringLiteral("two"));
        QVERIFY(view_->memo->SyntaxStyles() == view_->sql);
        QCOMPARE(view_->memo->lexer(), shownLexer);
        QCOMPARE(view_->memo->LineBytes(0), std::string("typed -- one select"));
        QCOMPARE(view_->memo->LineCount(), 2L);
        QCOMPARE(view_->Caret(), 0L);
        QVERIFY(!view_->HasSelection());
        QVERIFY(!view_->memo->CanUndoStep());
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 1"));
        QVERIFY(view_->searchEdit->hasFocus());
        // Drawn as before, in the same colours (the cursor moved, which a viewer without
        // the focus does not draw).
        QApplication::processEvents();
        // Equal pictures show that the text and its colours were not redrawn differently. The
        // caret moved but is not drawn without the focus.
        QCOMPARE(view_->memo->viewport()->grab().toImage(), before);
    }

    void linesFollowTheSearchRules_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("status");
        // CR, LF and CRLF each end one line.
        QTest::newRow("cr lf crlf") << QByteArray("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"}
                                    << QStringLiteral("1 / 4 - 1");
        // A final line end adds no empty line after it.
        QTest::newRow("final line end") << QByteArray("a\n") << QStringList{"a"} << QStringLiteral("1 / 1 - 1");
        // An empty file shows one empty line, yet the status counts 0 lines.
        QTest::newRow("empty file") << QByteArray() << QStringList{""} << QStringLiteral("1 / 0 - 1");
        // The bytes from the NUL on are not shown, and the line ends after them do not count.
        QTest::newRow("after nul") << QByteArray("ab\0cd\nef", 8) << QStringList{"ab"} << QStringLiteral("1 / 1 - 1");
    }

    void linesFollowTheSearchRules() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QString, status);
        // A six-line text is shown first, so any line left over from it would appear in the lines
        // collected below.
        Write("before.txt", "x\ny\nz\nw\nv\nu\n");
        const std::string folder = Write("rules.txt", bytes.toStdString());
        view_->pane->ShowRecord("before.txt", folder, QString());
        view_->pane->ShowRecord("rules.txt", folder, QString());
        QStringList held;
        // Scintilla's own line count is used. Since Scintilla counts an empty line after a
        // trailing LF, {"a"} for "a\n" shows the viewer holds no final line end.
        for (long line = 0; line < view_->Send(QsciScintillaBase::SCI_GETLINECOUNT); ++line)
            held << QString::fromStdString(view_->memo->LineBytes(line));
        QCOMPARE(held, lines);
        QCOMPARE(view_->status, status);
    }

    void invalidUtf8KeepsEveryByteAndItsColumn() {
        // E9 and FF are not valid UTF-8 here. "baz" starts at byte 10, so its column is 11.
        const std::string line = "caf\xE9 bar\xFF baz";
        const std::string folder = Write("latin.txt", line + "\n");
        view_->pane->ShowRecord("latin.txt", folder, QStringLiteral("baz"));
        QCOMPARE(view_->memo->LineBytes(0), line);
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 11"));  // c a f E9 space b a r FF space
        // Each stray byte is a character of its own that takes room on the screen.
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_POSITIONAFTER, 3), 4L);
        QVERIFY(view_->Send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 4) >
                view_->Send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 3));
        view_->findNextEdit->setText(QStringLiteral("bar"));
        // The cursor goes to the start first, so the find of "bar" starts before it and finds it
        // at column 6.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 6"));
    }

    // A file that reports no size is read once, whole, since it may say something else
    // when read again; its lines are shown all the same.
    void fileWithoutASizeIsShownWhole() {
        // procfs files report a size of zero, yet their text is readable.
        view_->pane->ShowRecord("status", "/proc/self/", QStringLiteral("VmRSS"));
        QVERIFY(view_->memo->LineCount() > 5);
        // The first line of this file begins with "Name:".
        QCOMPARE(view_->memo->LineBytes(0).substr(0, 5), std::string("Name:"));
        QCOMPARE(view_->Selected(), std::string("VmRSS"));
    }

    // A file saved on Korean Windows is in code page 949: shown decoded, found by the
    // find, and counted in its own bytes (two per Hangul syllable) in panel 2.
    void cp949FileShowsHangulFindsItAndCountsItsBytes() {
        QVERIFY(view_->Show());
        // The file has CRLF line ends and no UTF-8. The held lines are UTF-8, so their bytes
        // differ from the file's.
        const std::string folder = Write("old.pas",
                                         "// \xC7\xD1\xB1\xDB \xC1\xD6\xBC\xAE\r\n"  // // 한글 주석
                                         "\xC1\xD6\xBC\xAE \xC7\xD1\xB1\xDB" "BEGIN;\r\n");  // 주석 한글BEGIN;
        view_->pane->ShowRecord("old.pas", folder, QStringLiteral("한글"));
        QCOMPARE(view_->memo->LineCount(), 2L);
        QCOMPARE(view_->memo->LineBytes(0), std::string("// 한글 주석"));
        QCOMPARE(view_->Selected(), std::string("한글"));
        // After "// " (three bytes), the match is at column 4 in either encoding.
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 4"));
        QTRY_VERIFY(view_->memo->hasFocus());

        // The search folds only ASCII, so "Begin" matches "BEGIN" while the Hangul must match
        // exactly.
        view_->findNextEdit->setText(QStringLiteral("한글Begin"));
        view_->pane->FindNext();
        QCOMPARE(view_->Selected(), std::string("한글BEGIN"));
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 6"));  // 주석 and a space: 5 bytes
        // The key goes to the widget that holds the focus, the viewer, and moves the cursor to the
        // line's end. That column counts the line's bytes in the file's encoding.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTRY_COMPARE(view_->status, QStringLiteral("2 / 2 - 16"));  // 주석 한글BEGIN; is 15 bytes
    }

    void utf8KoreanCountsItsUtf8Bytes() {
        const std::string folder = Write("new.pas", "// 한글 주석\n주석 한글\n");
        view_->pane->ShowRecord("new.pas", folder, QStringLiteral("한글"));
        QCOMPARE(view_->Selected(), std::string("한글"));
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 4"));
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 8"));  // 주석 and a space: 7 bytes
    }

    void pascalStyleColoursInTheCataloguesColours() {
        QVERIFY(view_->Show());
        auto owner = std::make_unique<QObject>();
        const TStyleCatalogue catalogue = CreateStyleCatalogue(owner.get());
        view_->pascal = catalogue[0];
        QCOMPARE(QString::fromStdString(view_->pascal->Description), QStringLiteral("Pascal"));
        const std::string text =
            "BEGIN\n"
            "  { a comment\n"
            "    over lines }\n"
            "  s := 'text'; n := 42; h := $FF;\n"
            "end.\n";
        const std::string folder = Write("unit.pas", text);
        view_->pane->ShowRecord("unit.pas", folder, QString());
        TAdvMemo& memo = *view_->memo;
        const long length = view_->Send(QsciScintillaBase::SCI_GETLENGTH);
        // Waits until the lexer has coloured the whole text, so each style read below is final.
        QTRY_VERIFY_WITH_TIMEOUT(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) >= length, 10000);
        QsciLexer* lexer = memo.lexer();
        QVERIFY(lexer != nullptr);
        // The needle's byte offset in the source text is used as a position. That holds because
        // the text is ASCII without tabs, so held positions equal file offsets.
        const auto styleOf = [&](const std::string& needle, std::size_t skip = 0) {
            const std::size_t at = text.find(needle) + skip;
            return int(view_->Send(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        };
        const int keyword = styleOf("BEGIN");
        QCOMPARE(lexer->color(keyword), QColor(0, 128, 0));  // clGreen
        QVERIFY(lexer->font(keyword).bold());
        // "end." is lowercase against "BEGIN" but gets the same keyword style.
        QCOMPARE(styleOf("end."), keyword);  // keywords ignore case
        const int comment = styleOf("a comment");
        QCOMPARE(comment, kCommentStyle);
        // The comment opened on one line keeps its style on the next.
        QCOMPARE(styleOf("over lines"), comment);  // carried to the next line
        QCOMPARE(lexer->color(comment), QColor(0, 0, 128));  // clNavy
        QVERIFY(lexer->font(comment).italic());
        // The style inside the string (skip 1) must equal the style at its opening quote.
        const int string = styleOf("'text'", 1);
        QCOMPARE(styleOf("'text'"), string);
        QCOMPARE(lexer->color(string), QColor(0, 0, 255));  // clBlue
        const int number = styleOf("42");
        QCOMPARE(number, kNumberStyle);
        // A hex number with "$" takes the same style as the decimal 42.
        QCOMPARE(styleOf("$FF"), number);
        QCOMPARE(lexer->color(number), QColor(255, 0, 255));  // clFuchsia
        QVERIFY(lexer->font(number).bold());
        QCOMPARE(lexer->color(styleOf(":=")), QColor(255, 0, 0));  // clRed symbols
        // The editor took the lexer's colours.
        QCOMPARE(QColor(QRgb(view_->Send(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(keyword)))),
                 QColor(0, 128, 0));
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_STYLEGETITALIC, static_cast<unsigned long>(comment)), 1L);
    }

    void webAddressesAreBlueUnderlinedOnWhite() {
        auto owner = std::make_unique<QObject>();
        view_->pascal = CreateStyleCatalogue(owner.get())[0];
        const std::string folder = Write("url.pas", "// see https://example.org/x\n");
        view_->pane->ShowRecord("url.pas", folder, QString());
        // Colours the whole text at once; position 10 lies inside the address, after the seven
        // bytes of "// see ".
        view_->memo->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        const int style = int(view_->Send(QsciScintillaBase::SCI_GETSTYLEAT, 10));
        QCOMPARE(style, kUrlStyle);
        QCOMPARE(view_->memo->lexer()->color(style), QColor(0, 0, 255));
        QCOMPARE(view_->memo->lexer()->paper(style), QColor(255, 255, 255));
        QVERIFY(view_->memo->lexer()->font(style).underline());
    }

    void choosingAStyleLeavesALargeTextUncolouredUntilShown() {
        std::string text;
        // 20,000 identical lines give a text large enough that colouring it all at once would
        // show.
        for (int line = 0; line < 20000; ++line) text += "begin x := 1; end;\n";
        const std::string folder = Write("big.txt", text);
        view_->pane->ShowRecord("big.txt", folder, QString());
        auto owner = std::make_unique<QObject>();
        view_->memo->SetSyntaxStyles(CreateStyleCatalogue(owner.get())[0]);
        // The viewer is not shown, so after the style is set less than half the text is coloured.
        // The style is cleared before the styler's owner goes.
        QVERIFY(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) < view_->Send(QsciScintillaBase::SCI_GETLENGTH) / 2);
        view_->memo->SetSyntaxStyles(nullptr);
    }

    // Attaching the style's lexer cleared the style of every byte of the text shown, over a
    // tenth of a second for a text of 100 MB, whenever a file of another style was chosen.
    void choosingAStyleForALargeTextKeepsItsPlaceAndColoursWhatIsShown() {
        QVERIFY(view_->Show());
        std::string text;
        // 300,000 lines with "needle" on the middle one. The trailing LF adds no line, so the
        // count below is exactly 300,000.
        for (int line = 0; line < 300'000; ++line) text += line == 150'000 ? "x needle;\n" : "begin x := 1; end;\n";
        const std::string folder = Write("big.txt", text);
        view_->pane->ShowRecord("big.txt", folder, QStringLiteral("needle"));
        // The text is large enough to load in slices, so the test waits for the load to end before
        // reading the selection and scroll.
        QTRY_VERIFY_WITH_TIMEOUT(!view_->memo->IsLoading(), 30000);
        QCOMPARE(view_->Selected(), std::string("needle"));
        const long anchor = view_->Anchor(), caret = view_->Caret();
        const long first = view_->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        QVERIFY(first > 0);
        auto owner = std::make_unique<QObject>();
        view_->memo->SetSyntaxStyles(CreateStyleCatalogue(owner.get())[0]);
        QVERIFY(view_->memo->lexer() != nullptr);
        QCOMPARE(view_->Anchor(), anchor);
        QCOMPARE(view_->Caret(), caret);
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), first);
        QCOMPARE(view_->memo->LineCount(), 300'000L);
        // The text is coloured from its start as the view asks for it, in idle time.
        QVERIFY(view_->Send(QsciScintillaBase::SCI_GETENDSTYLED) < view_->Send(QsciScintillaBase::SCI_GETLENGTH) / 2);
        // Reads the style of the first byte of the top line shown. The test waits, up to 20
        // seconds, until idle colouring has reached it with the keyword colour.
        const auto shownStyle = [this, first] {
            const long at = view_->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
            return int(view_->Send(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        };
        QTRY_COMPARE_WITH_TIMEOUT(view_->memo->lexer()->color(shownStyle()), QColor(0, 128, 0), 20000);
        view_->memo->SetSyntaxStyles(nullptr);
    }

    void styleDestroyedWhileShownTurnsPlain() {
        auto owner = std::make_unique<QObject>();
        view_->pascal = CreateStyleCatalogue(owner.get())[0];
        const std::string folder = Write("gone.pas", "begin end;\n");
        view_->pane->ShowRecord("gone.pas", folder, QString());
        QVERIFY(view_->memo->lexer() != nullptr);
        // Destroying the owner destroys the styler while the viewer still uses it. The viewer
        // notices: its styles turn null and its lexer goes.
        owner.reset();
        // Clears the window's now-dangling pointer.
        view_->pascal = nullptr;
        QVERIFY(view_->memo->SyntaxStyles() == nullptr);
        QVERIFY(view_->memo->lexer() == nullptr);
        // After colouring the whole text, byte 0 has the plain style.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        QCOMPARE(view_->Send(QsciScintillaBase::SCI_GETSTYLEAT, 0), 0L);
    }

    void cursorChangeOnlyWhenLineOrColumnChanges() {
        QVERIFY(view_->Show());
        const std::string folder = Write("moves.txt", "abc\ndef\n");
        view_->pane->ShowRecord("moves.txt", folder, QString());
        view_->memo->setFocus();
        QTRY_VERIFY(view_->memo->hasFocus());
        // Counts the viewer's cursor reports from here on.
        QSignalSpy moves(view_->memo, &TAdvMemo::CursorChange);
        QTest::keyClick(view_->memo, Qt::Key_Right);
        QTRY_COMPARE(moves.count(), 1);
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 2"));
        QTest::keyClick(view_->memo, Qt::Key_Down);
        QTRY_COMPARE(moves.count(), 2);
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 2"));
        // Selecting back to the same place and choosing a style move nothing.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, view_->Caret());
        view_->memo->SetSyntaxStyles(nullptr);
        // A cursor report comes with the viewer's painting: a painting now delivers any due.
        view_->memo->viewport()->repaint();
        QCOMPARE(moves.count(), 2);
    }

    void undoReachesBackAHundredStepsAtMost() {
        QVERIFY(view_->Show());
        const std::string folder = Write("undo.txt", "x\n");
        view_->pane->ShowRecord("undo.txt", folder, QString());
        // Inserts at the start never merge into one step.
        for (int step = 0; step < 105; ++step) view_->memo->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "a");
        // undo() steps back 60 times. Then 60 Ctrl+Z presses try to go further, but with at most
        // 100 steps kept, 105 - 100 = 5 a's stay.
        for (int i = 0; i < 60; ++i) view_->memo->undo();
        view_->memo->setFocus();
        QTRY_VERIFY(view_->memo->hasFocus());
        for (int i = 0; i < 60; ++i) QTest::keyClick(view_->memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(view_->memo->LineBytes(0), std::string(5, 'a') + "x");
        QVERIFY(!view_->memo->CanUndoStep());
        // Ctrl+Y redoes one step, bringing back a sixth a.
        QTest::keyClick(view_->memo, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(view_->memo->LineBytes(0), std::string(6, 'a') + "x");
    }

    // A sparse file of NUL bytes was read whole, then its buffer doubled: gigabytes for a
    // file that shows nothing after its first line.
    void sparseFileOfNulsIsNotReadPastTheFirstNul() {
        const std::string folder = Write("sparse.txt", "abc\n");
        // 256 MiB. resize_file fills the rest of the file with zero bytes after "abc\n".
        const std::size_t size = std::size_t(256) << 20;
        std::filesystem::resize_file(dir_->filePath(QStringLiteral("sparse.txt")).toStdString(), size);
        // Starts the peak anew from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        // Resident memory before the load. The peak afterwards is compared with it, in MB.
        const double before = StatusMegabytes("VmRSS:");
        view_->pane->ShowRecord("sparse.txt", folder, QStringLiteral("abc"));
        QTRY_VERIFY_WITH_TIMEOUT(!view_->memo->IsLoading(), 30000);
        QCOMPARE(view_->memo->LineCount(), 1L);
        QCOMPARE(view_->memo->LineBytes(0), std::string("abc"));
        const double peak = StatusMegabytes("VmHWM:");
        // The growth is checked only when kResidentMemoryIsTheProgramsOwn is true. A peak under 32
        // MB more than before shows the file's NULs were not read in.
        if (kResidentMemoryIsTheProgramsOwn)
            QVERIFY2(peak - before < 32, qPrintable(QStringLiteral("peak grew by %1 MB").arg(peak - before)));
    }

    void fileBeyondThePreviewLimitIsRefusedAndTheOldOneKept() {
        const std::string folder = Write("old.txt", "one\ntwo\n");
        view_->pane->ShowRecord("old.txt", folder, QString());
        Write("huge.txt", "needle\n");
        // One byte over the preview limit; the file's contents then no longer matter.
        std::filesystem::resize_file(dir_->filePath(QStringLiteral("huge.txt")).toStdString(), PreviewSizeLimit() + 1);
        view_->pane->ShowRecord("huge.txt", folder, QStringLiteral("needle"));
        QCOMPARE(view_->failures,
                 QStringList{QString::fromStdString("Cannot open file \"" + folder +
                                                    "huge.txt\". The file is too large to preview")});
        // The refused file starts no load, and the old two lines stay shown.
        QVERIFY(!view_->memo->IsLoading());
        QCOMPARE(view_->memo->LineCount(), 2L);
        QCOMPARE(view_->memo->LineBytes(1), std::string("two"));
    }

    // A file of 1,191,565 lines showed line 1,191,545 as "91545".
    void gutterFitsSevenDigitLineNumbers() {
        // 1,191,565 LF bytes make that many lines, since the final line end adds none.
        const std::string folder = Write("many.txt", std::string(1'191'565, '\n'));
        view_->pane->ShowRecord("many.txt", folder, QString());
        QCOMPARE(view_->memo->LineCount(), 1'191'565L);
        const long needed = view_->memo->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                      static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER),
                                                      "1191545");
        // The margin is measured against a seven-digit number in the line-number style.
        QVERIFY(view_->memo->marginWidth(0) > needed);
        // Five digits stay the least.
        Write("few.txt", "a\n");
        // A short file brings the margin back down: wider than five digits, narrower than seven.
        view_->pane->ShowRecord("few.txt", folder, QString());
        const long five = view_->memo->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                    static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER),
                                                    "99999");
        QVERIFY(view_->memo->marginWidth(0) > five);
        QVERIFY(view_->memo->marginWidth(0) < needed);
    }

    // A line of 2 MB was laid out whole at every draw and keystroke, seconds each time.
    void lineOfTwoMegabytesShowsTheFilesLinesAndColumns() {
        QVERIFY(view_->Show());
        std::string longLine;
        while (longLine.size() < 2'000'000) longLine += "var s=\"\xED\x95\x9C\xEA\xB8\x80\";\tcall(1);";
        const std::string bytes = "first\n" + longLine + "needle end\nlast\n";
        const std::string folder = Write("long.js", bytes);
        view_->pane->ShowRecord("long.js", folder, QStringLiteral("needle"));
        std::string widened;
        // Each tab becomes four spaces whatever its column, as the viewer holds it.
        for (char c : longLine) widened += c == '\t' ? std::string(4, ' ') : std::string(1, c);
        QCOMPARE(view_->memo->LineCount(), 3L);
        QCOMPARE(view_->memo->LineBytes(1), widened + "needle end");
        QCOMPARE(view_->memo->CursorLine(), 1L);
        // The cursor stands at the match's start, the widened line's length from 0. The status
        // shows that length plus 1, formatted by the locale with commas.
        QCOMPARE(view_->memo->CursorColumn(), static_cast<long>(widened.size()));
        QCOMPARE(view_->status,
                 QStringLiteral("2 / 3 - ") + QLocale().toString(static_cast<qlonglong>(widened.size() + 1)));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view_->memo));
        // Text holding such a line is not edited; the file never is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(view_->memo->LineBytes(1), widened + "needle end");
        QCOMPARE(view_->memo->LineCount(), 3L);
        // The file on disk still has exactly the bytes written.
        std::ifstream in(dir_->filePath(QStringLiteral("long.js")).toStdString(), std::ios::binary);
        QCOMPARE(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
        // The gutter numbers the file's lines.
        char label[16] = {};
        // The editor's last row. The long line's rows make more editor rows than the file's three
        // lines.
        const long lastRow = view_->memo->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
        view_->memo->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(lastRow));
        // The margin text is set as the row is drawn, so it is polled. SCI_MARGINGETTEXT returns
        // its length.
        QTRY_VERIFY(view_->memo->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT,
                                               static_cast<unsigned long>(lastRow), label) > 0);
        // The last row shows the file's line number, 3, not its row number.
        QCOMPARE(std::string(label), std::string("3"));
    }

    void occurrencesAcrossTheRowsOfALongLineAreFound() {
        // The first row ends after 1,000 bytes, inside the first "straddle".
        const std::string longLine = std::string(996, 'a') + "straddle" + std::string(20'000, 'b') + "straddle";
        const std::string folder = Write("rows.txt", longLine + "\nshort straddle\n");
        view_->pane->ShowRecord("rows.txt", folder, QStringLiteral("STRADDLE"));
        // The first straddle starts at column 997 and crosses the border after 1,000 bytes.
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 997"));
        const long anchor = view_->Anchor();
        // With the caret at the match's start, the anchor is its end: column 996 + 8 = 1004.
        QCOMPARE(anchor, view_->memo->PositionOf(0, 1004, true));
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("1 / 2 - 21,005"));
        view_->pane->FindNext();
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 7"));
        QCOMPARE(view_->Selected(), std::string("straddle"));
        view_->pane->FindNext();
        QVERIFY(!view_->HasSelection());
        QCOMPARE(view_->status, QStringLiteral("2 / 2 - 7"));
        // Copying across rows copies the line's bytes, without the rows' line ends.
        view_->memo->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                                   static_cast<unsigned long>(view_->memo->PositionOf(0, 990)),
                                   view_->memo->PositionOf(0, 1010));
        QVERIFY(view_->Show());
        view_->memo->setFocus();
        QTRY_VERIFY(view_->memo->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("aaaaaastraddlebbbbbb"));
    }

    // A file of many megabytes froze the window for the whole load; it is read on a
    // thread and handed to the viewer in slices, and the find follows.
    void largeFileLoadsWhileTheWindowAnswersThenFinds() {
        QVERIFY(view_->Show());
        const std::string folder = Write("large.txt", Lines(400'000, 399'990, 9));
        view_->pane->ShowRecord("large.txt", folder, QStringLiteral("needle"));
        // Right after ShowRecord the load is still running.
        QVERIFY(view_->memo->IsLoading());
        // During the load a find returns -1 rather than searching partial text.
        QCOMPARE(view_->memo->FindTextFromCursor(QStringLiteral("line"), TAdvMemo::kFindForward), -1L);
        QTRY_VERIFY_WITH_TIMEOUT(!view_->memo->IsLoading(), 30000);
        QCOMPARE(view_->memo->LineCount(), 400'000L);
        QCOMPARE(view_->status, QStringLiteral("399,990 / 400,000 - 9"));
        QCOMPARE(view_->Selected(), std::string("needle"));
        QTRY_VERIFY(view_->memo->hasFocus());
        // Text loaded so can be edited, and undone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCOMPARE(view_->memo->LineBytes(399'989).substr(0, 9), std::string(8, 'x') + "x");
        QVERIFY(view_->failures.isEmpty());
    }

    // The file's bytes, the text made of them and the editor's copy of it were all held at
    // once: the peak memory rose by about four times a large file's size while it loaded.
    void largeFileIsHeldAboutOnceWhileItLoads() {
        std::string bytes;
        for (int line = 0; line < 200'000; ++line) bytes += std::string(49, 'l') + "\n";
        bytes += std::string(10'000'000, 'q') + "needle\n";
        const std::string folder = Write("big.txt", bytes);
        // Swapping with an empty string frees the buffer, so the fixture's copy is not in the
        // measured memory.
        std::string().swap(bytes);
        const double fileMegabytes = std::filesystem::file_size(Folder() + "big.txt") / 1048576.0;
        // Writing 5 to clear_refs resets the peak that VmHWM reports to what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = StatusMegabytes("VmRSS:");
        view_->pane->ShowRecord("big.txt", folder, QStringLiteral("needle"));
        QTRY_VERIFY_WITH_TIMEOUT(!view_->memo->IsLoading(), 30000);
        QCOMPARE(view_->status, QStringLiteral("200,001 / 200,001 - 10,000,001"));
        QCOMPARE(view_->Selected(), std::string("needle"));
        // The text and a style byte for each of its bytes, and its line index.
        const double raised = StatusMegabytes("VmHWM:") - before;
        // The peak growth must stay under three times the file's size. It is checked only when
        // kResidentMemoryIsTheProgramsOwn is true.
        if (kResidentMemoryIsTheProgramsOwn)
            QVERIFY2(raised < 3 * fileMegabytes, qPrintable(QStringLiteral("peak raised by %1 MB for a file of %2 MB")
                                                                .arg(raised)
                                                                .arg(fileMegabytes)));
    }

    // The horizontal scroll bar came with the paint after a find had placed the view, and
    // took a row's height from it: the match's row, the last one shown, sat under the bar.
    void findShowsTheRowOfAMatchAtTheEndOfALongLineWhole() {
        QVERIFY(view_->Show());
        const struct {
            const char* name;
            std::string bytes;
        } files[] = {
            {"rows.txt", std::string(2'000'000, 'a') + "needle"},
            {"last.txt", std::string(40, '\n') + std::string(3'000, 'a') + "needle"},
            {"last.pas", std::string(40, '\n') + std::string(3'000, 'a') + " needle"},
        };
        auto owner = std::make_unique<QObject>();
        // The Pascal style is set so the ".pas" file is coloured when shown.
        view_->pascal = CreateStyleCatalogue(owner.get())[0];
        for (const auto& [name, bytes] : files) {
            const std::string folder = Write(name, bytes);
            view_->pane->ShowRecord(name, folder, QStringLiteral("needle"));
            QCOMPARE(view_->Selected(), std::string("needle"));
            // The caret's row top in the viewport plus one row's height gives the bottom of the
            // match's row.
            const auto rowBottom = [this] {
                return view_->Send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, view_->Caret()) +
                       view_->Send(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
            };
            // The row is checked only once the horizontal bar has appeared, since it takes height
            // from the viewport.
            QTRY_VERIFY(view_->memo->horizontalScrollBar()->isVisible());
            QTRY_VERIFY2(rowBottom() <= view_->memo->viewport()->height(),
                         qPrintable(QStringLiteral("%1: the row ends at %2 in a view of %3")
                                        .arg(QLatin1String(name))
                                        .arg(rowBottom())
                                        .arg(view_->memo->viewport()->height())));
        }
    }

    void newestLoadWinsOverOneUnderWay() {
        const std::string folder = Write("first.txt", Lines(400'000, 10, 1));
        Write("second.txt", Lines(420'000, 20, 1));
        // Both loads are large enough to run in slices. The second starts while the first is still
        // under way.
        view_->pane->ShowRecord("first.txt", folder, QStringLiteral("needle"));
        view_->pane->ShowRecord("second.txt", folder, QStringLiteral("needle"));
        QTRY_VERIFY_WITH_TIMEOUT(!view_->memo->IsLoading(), 30000);
        QCOMPARE(view_->memo->LineCount(), 420'000L);
        QCOMPARE(view_->status, QStringLiteral("20 / 420,000 - 1"));
        // A small file shown meanwhile drops a load under way as well.
        view_->pane->ShowRecord("first.txt", folder, QStringLiteral("needle"));
        Write("small.txt", "small needle\n");
        // A small file is shown at once, without a load, and drops the large load started just
        // before it.
        view_->pane->ShowRecord("small.txt", folder, QStringLiteral("needle"));
        QVERIFY(!view_->memo->IsLoading());
        QCOMPARE(view_->status, QStringLiteral("1 / 1 - 7"));
    }

    // The scroll bar stopped at column 299 of a 620-column line until the cursor had been
    // at the line's end.
    void horizontalScrollReachesTheEndOfTheLongestLineShown() {
        QVERIFY(view_->Show());
        const std::string folder = Write("wide.txt", "short\n" + std::string(620, 'w') + "\nshort\n");
        view_->pane->ShowRecord("wide.txt", folder, QString());
        // The width of the 620 w's in the default style is the scroll width needed to reach the
        // line's end.
        const long lineWidth = view_->memo->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                         static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT),
                                                         std::string(620, 'w').c_str());
        QTRY_VERIFY(view_->memo->SendScintilla(QsciScintillaBase::SCI_GETSCROLLWIDTH) >= lineWidth);
        // The cursor never went to the long line's end, yet the scroll width already covers it.
        QCOMPARE(view_->memo->CursorColumn(), 0L);
        // A narrower file starts the width anew.
        Write("narrow.txt", "abc\n");
        view_->pane->ShowRecord("narrow.txt", folder, QString());
        // The narrow file gets a scroll width below the long line's, not the one kept from before.
        QTRY_VERIFY(view_->memo->SendScintilla(QsciScintillaBase::SCI_GETSCROLLWIDTH) < lineWidth);
    }

    void viewerNeverWritesTheFile() {
        QVERIFY(view_->Show());
        // A tab and a CRLF make the held text differ from the file's bytes.
        const std::string bytes = "keep\tme\r\nas I am\n";
        const std::string folder = Write("keep.txt", bytes);
        const QString path = dir_->filePath(QStringLiteral("keep.txt"));
        // The file's time of last change is read before the viewer opens it.
        const QDateTime written = QFileInfo(path).lastModified();
        view_->pane->ShowRecord("keep.txt", folder, QStringLiteral("me"));
        QTRY_VERIFY(view_->memo->hasFocus());
        QTest::keyClicks(view_->memo, QStringLiteral("edited"));
        QTest::keyClick(view_->memo, Qt::Key_Return);
        // The typed text reaches the viewer through the event loop, so it is polled.
        QTRY_VERIFY(view_->memo->LineBytes(0).find("edited") != std::string::npos);
        // Showing the same record again reloads it from the file, dropping the edit: the tab is
        // four spaces and the CR is gone.
        view_->pane->ShowRecord("keep.txt", folder, QStringLiteral("me"));
        QCOMPARE(view_->memo->LineBytes(0), std::string("keep    me"));

        std::ifstream in(path.toStdString(), std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QCOMPARE(after, bytes);
        QCOMPARE(QFileInfo(path).lastModified(), written);
        // Hidden files are listed too. Only the fixture is in the folder, so no backup or
        // temporary file was written beside it.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
    }
};

// QTEST_MAIN creates the application and runs each private slot. The generated moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PreviewWidgetTest)
#include "preview_widget_test.moc"
