// The preview's rules without widgets: the lines a file gives the viewer, the find's
// character alignment, the undo limit, the extension of a name and the status text.
#include "preview/adv_memo_undo_budget.h"
#include "preview/preview_cp949.h"
#include "preview/preview_find.h"
#include "preview/preview_pane.h"
#include "preview/preview_rows.h"
#include "preview/preview_status.h"
#include "preview/preview_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

namespace fif {
namespace {

using namespace std::string_literals;

struct TViewerTextCase {
    const char* name;
    std::string bytes;
    std::string text;
    std::size_t lines;
};
// A failing case is reported by its name, not by its bytes.
void PrintTo(const TViewerTextCase& c, std::ostream* out) { *out << c.name; }

class ViewerTextTest : public testing::TestWithParam<TViewerTextCase> {};

// One call checks both the converted text and its line count. The cases show the rules: CR, LF and
// CR LF are each one line end, LF CR and CR CR LF are two, a final line end adds no line, and the
// first NUL ends the content.
TEST_P(ViewerTextTest, LinesFollowTheSearchRulesAndTabsWiden) {
    const TViewerText result = ViewerTextFromBytes(GetParam().bytes);
    EXPECT_EQ(result.text, GetParam().text);
    EXPECT_EQ(result.lineCount, GetParam().lines);
}

// The `s` suffix on the NUL cases makes `std::string` keep the bytes after the NUL; a plain `const
// char*` would stop at it. The name generator turns each case name into the test name, so names
// must stay unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerTextTest,
    testing::Values(TViewerTextCase{"Empty", "", "", 0},
                    TViewerTextCase{"LineEndsCrLfAndCrLf", "a\rb\nc\r\nd", "a\nb\nc\nd", 4},
                    TViewerTextCase{"LfCrIsTwoLineEnds", "a\n\rb", "a\n\nb", 3},
                    TViewerTextCase{"CrCrLfIsTwoLineEnds", "a\r\r\nb", "a\n\nb", 3},
                    TViewerTextCase{"FinalLineEndAddsNoLine", "a\r\n", "a", 1},
                    TViewerTextCase{"LineEndAloneIsOneEmptyLine", "\n", "", 1},
                    TViewerTextCase{"NulEndsTheContent", "ab\0cd\nef"s, "ab", 1},
                    TViewerTextCase{"NulFirstGivesNoLines", "\0abc"s, "", 0},
                    TViewerTextCase{"TabIsFourSpacesWherever", "\tx\ty\t", "    x    y    ", 1},
                    TViewerTextCase{"BytesStayUndecoded", "caf\xE9\n\xFF", "caf\xE9\n\xFF", 2}),
    [](const testing::TestParamInfo<TViewerTextCase>& info) { return std::string(info.param.name); });

// With a piece limit of 3, the sink gets the 30-byte result "one    two\nthree\n    four\nfive" in
// pieces of at most 3 bytes. That is at least 10 calls, so the check for more than 5 holds.
TEST(WriteViewerTextTest, PiecesCutAnywhereMakeTheSameText) {
    const std::string bytes = "one\ttwo\r\nthree\n\tfour\rfive";
    std::string joined;
    std::size_t pieces = 0;
    const std::size_t lines = WriteViewerText(
        bytes,
        [&](std::string_view piece) {
            EXPECT_LE(piece.size(), 3u);
            joined.append(piece);
            ++pieces;
        },
        3);
    // Joining the pieces must give exactly the one-shot conversion, so the writer keeps no state
    // that changes the output between pieces.
    EXPECT_EQ(joined, ViewerTextFromBytes(bytes).text);
    EXPECT_EQ(joined, "one    two\nthree\n    four\nfive");
    EXPECT_EQ(lines, 4u);
    EXPECT_GT(pieces, 5u);
}

// A line longer than kLongLineBytes is written as rows of kViewerRowBytes joined by line ends. Its
// 0-based line index and row count go into the list, while the returned line count still counts it
// as one line.
TEST(WriteViewerTextTest, LongLinesGoAsRowsAndAreListed) {
    const std::string longLine(2 * kLongLineBytes + 500, 'a');
    const std::string bytes = "short\n" + longLine + "\nx\ty\n" + longLine;
    std::string joined;
    std::vector<TLongLine> longLines;
    const std::size_t lines = WriteViewerText(
        bytes, [&](std::string_view piece) { joined.append(piece); }, 4096, &longLines);
    EXPECT_EQ(lines, 4u);
    // The row count is a ceiling division. For example, a 2500-byte line with 1000-byte rows gives
    // (2500 + 999) / 1000 = 3 rows.
    const std::size_t rows = (longLine.size() + kViewerRowBytes - 1) / kViewerRowBytes;
    ASSERT_EQ(longLines.size(), 2u);
    EXPECT_EQ(longLines[0].line, 1u);
    EXPECT_EQ(longLines[0].rows, rows);
    EXPECT_EQ(longLines[1].line, 3u);
    // The rows are the line with a line end after every kViewerRowBytes bytes.
    std::string rowed;
    // The long line is all ASCII, so every row but the last is exactly kViewerRowBytes bytes.
    for (std::size_t start = 0; start < longLine.size(); start += kViewerRowBytes)
        rowed += (start ? "\n" : "") + longLine.substr(start, kViewerRowBytes);
    EXPECT_EQ(joined, "short\n" + rowed + "\nx    y\n" + rowed);
    // A line of exactly the limit stays whole.
    longLines.clear();
    joined.clear();
    // A line of exactly kLongLineBytes is not long, so the limit is inclusive and no row break is
    // inserted.
    WriteViewerText(std::string(kLongLineBytes, 'b'), [&](std::string_view piece) { joined.append(piece); }, 4096,
                    &longLines);
    EXPECT_TRUE(longLines.empty());
    EXPECT_EQ(joined.find('\n'), std::string::npos);
}

// The text made of a file read a part at a time is the text of the file read whole,
// wherever the parts are cut: inside a CR LF, inside a multi-byte character, inside the
// rows of a long line, right at its limit.
TEST(ViewerTextWriterTest, PartsCutAnywhereMakeTheTextOfTheWholeFile) {
    // Each 10-byte repeat holds a tab and two three-byte UTF-8 characters. Cuts by part size or by
    // row width therefore fall inside characters and before tab widening.
    std::string longLine;
    while (longLine.size() < 3 * kLongLineBytes) longLine += "ab\t\xED\x95\x9C\xEA\xB8\x80 ";
    // The contents cover runs of CR and LF, a trailing CR, lines at the limit and one byte over
    // it, and a run of a single non-ASCII byte with no ASCII to end a row on.
    const std::string contents[] = {
        "one\r\ntwo\rthree\n\nfour\r",
        "\r\n\r\n\n\r",
        "x\r\n" + longLine + "\r\n" + std::string(kLongLineBytes, 'c') + "\n" + std::string(kLongLineBytes + 1, 'd'),
        longLine + "\r" + std::string(3 * kViewerRowBytes, '\xB0'),
    };
    for (const std::string& content : contents) {
        std::vector<TLongLine> wholeLongLines;
        std::string whole;
        const std::size_t wholeLines = WriteViewerText(
            content, [&](std::string_view piece) { whole.append(piece); }, 4096, &wholeLongLines);
        // A part size of 1 or 2 splits every CR LF and character, 7 falls off any alignment,
        // kViewerRowBytes + 1 lands just past a row, and kLongLineBytes lands on the limit.
        for (const std::size_t part : {std::size_t(1), std::size_t(2), std::size_t(7), kViewerRowBytes + 1,
                                       kLongLineBytes, std::size_t(65536)}) {
            std::vector<TLongLine> longLines;
            std::string text;
            // The writer gets the same sink, piece limit and long-line list as the one-shot call,
            // is fed the parts in order, and Finish returns the line count.
            TViewerTextWriter writer([&](std::string_view piece) { text.append(piece); }, 4096, &longLines);
            for (std::size_t at = 0; at < content.size(); at += part)
                writer.Feed(std::string_view(content).substr(at, part));
            // The text is compared only after Finish, so anything the writer holds between parts
            // counts once it has finished.
            EXPECT_EQ(writer.Finish(), wholeLines) << "parts of " << part;
            EXPECT_EQ(text, whole) << "parts of " << part;
            // ASSERT stops the case before the loop below can index past the shorter list.
            ASSERT_EQ(longLines.size(), wholeLongLines.size()) << "parts of " << part;
            for (std::size_t i = 0; i < longLines.size(); ++i) {
                EXPECT_EQ(longLines[i].line, wholeLongLines[i].line);
                EXPECT_EQ(longLines[i].rows, wholeLongLines[i].rows);
            }
        }
    }
}

// Concatenates `piece` `times` times; a count of 0 gives an empty string.
std::string Repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// One line and the expected end of its first row when the row starts at offset 0.
struct TRowEndCase {
    const char* name;
    std::string line;
    std::size_t end;
};

void PrintTo(const TRowEndCase& c, std::ostream* out) { *out << c.name; }

class RowEndTest : public testing::TestWithParam<TRowEndCase> {};

// A row ends after an ASCII byte, so that no character of UTF-8 or of the double-byte
// code page is cut, unless the row's second half holds none.
TEST_P(RowEndTest, RowsEndAfterAnAsciiByte) { EXPECT_EQ(RowEnd(GetParam().line, 0), GetParam().end); }

// With ASCII on both sides of a non-ASCII run that covers the full row, the row ends after the
// last ASCII byte, at 990. A line with no ASCII is cut at the full row. The UTF-8 cases end before
// the character that would cross the full row, at 999 and 997.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowEndTest,
    testing::Values(TRowEndCase{"AsciiAtTheFullRow", std::string(3000, 'a'), kViewerRowBytes},
                    TRowEndCase{"ShortRestIsOneRow", std::string(kViewerRowBytes, 'a'), kViewerRowBytes},
                    TRowEndCase{"KoreanAcrossTheBorder",
                                std::string(990, 'a') + std::string(40, '\xB0') + std::string(1000, 'a'), 990},
                    TRowEndCase{"NoAsciiInTheSecondHalf", std::string(3000, '\xB0'), kViewerRowBytes},
                    TRowEndCase{"HangulBeforeTheCharacterAtTheFullRow", Repeated("한국어", 400), 999},
                    TRowEndCase{"FourByteCharacterAtTheFullRow",
                                "a" + Repeated("\xF0\x9F\x98\x80", 500), 997}),
    [](const testing::TestParamInfo<TRowEndCase>& info) { return std::string(info.param.name); });

// Lines 1 (3 rows) and 4 (2 rows) are long: rows 0 | 1 2 3 | 4 | 5 | 6 7 | 8.
TEST(ViewerRowMapTest, RowsAndLinesMapBothWays) {
    // Each pair is a long line and its row count. ExtraRows is the sum of rows minus one per long
    // line: (3 - 1) + (2 - 1) = 3.
    const TViewerRowMap map({{1, 3}, {4, 2}});
    EXPECT_EQ(map.ExtraRows(), 3);
    const long lineOfRow[] = {0, 1, 1, 1, 2, 3, 4, 4, 5, 6};
    for (long row = 0; row < 10; ++row) EXPECT_EQ(map.LineOfRow(row), lineOfRow[row]) << "row " << row;
    const long firstRow[] = {0, 1, 4, 5, 6, 8, 9};
    const long rows[] = {1, 3, 1, 1, 2, 1, 1};
    for (long line = 0; line < 7; ++line) {
        EXPECT_EQ(map.FirstRowOf(line), firstRow[line]) << "line " << line;
        EXPECT_EQ(map.RowsOf(line), rows[line]) << "line " << line;
    }
    // NextLongLine gives -1 when no long line follows the given line.
    EXPECT_EQ(map.NextLongLine(0), 1);
    EXPECT_EQ(map.NextLongLine(2), 4);
    EXPECT_EQ(map.NextLongLine(5), -1);
    // A map with no long lines maps rows and lines one to one.
    const TViewerRowMap none;
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.LineOfRow(7), 7);
    EXPECT_EQ(none.FirstRowOf(7), 7);
    EXPECT_EQ(none.NextLongLine(0), -1);
}

// One forward search: the text, the pattern, the offset the search starts from and the expected
// match offset.
struct TFindCase {
    const char* name;
    std::string text;
    std::string pattern;
    std::size_t from;
    std::size_t expected;
};
void PrintTo(const TFindCase& c, std::ostream* out) { *out << c.name; }

class FindAtCharacterStartTest : public testing::TestWithParam<TFindCase> {};

TEST_P(FindAtCharacterStartTest, FindsOnlyWhereACharacterBegins) {
    // FoldedPattern folds the pattern's ASCII case once, so it can be reused across searches.
    const FoldedPattern pattern(GetParam().pattern);
    EXPECT_EQ(FindAtCharacterStart(pattern, GetParam().text, GetParam().from), GetParam().expected);
}

constexpr std::size_t kNone = std::string_view::npos;

// Only ASCII letters fold, so "Ä" does not match "ä" and the match is at 7, after the 7 bytes
// "Äpfel ". In "one\ntwo\r\nthree" the match is at 4 + 5 = 9, and no match spans a line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindAtCharacterStartTest,
    testing::Values(TFindCase{"AsciiCaseFolded", "xx HeLLo", "hello", 0, 3},
                    TFindCase{"FromSkipsEarlierOnes", "ab ab ab", "ab", 1, 3},
                    TFindCase{"NoneAfterFrom", "ab ab", "ab", 4, kNone},
                    TFindCase{"NonAsciiByteForByte", "\xC3\x84pfel \xC3\xA4pfel", "\xC3\xA4pfel", 0, 7},
                    // 가 is EA B0 80: its trail byte 80 is passed over, the lone 80 after it is found.
                    TFindCase{"TrailByteIsPassedOver", "\xEA\xB0\x80\x80", "\x80", 0, 3},
                    TFindCase{"OnlyTrailBytesGiveNone", "\xEA\xB0\x80", "\x80", 0, kNone},
                    // A broken sequence is one character per byte.
                    TFindCase{"BrokenSequenceBytesAreCharacters", "\xEA\x80", "\x80", 0, 1},
                    TFindCase{"LaterLine", "one\ntwo\r\nthree", "thr", 0, 9},
                    TFindCase{"LineEndNeverMatches", "a\nb", "a\nb", 0, kNone}),
    [](const testing::TestParamInfo<TFindCase>& info) { return std::string(info.param.name); });

// One backward search: a match must end at or before `before`, and the expected value is its
// start.
struct TFindLastCase {
    const char* name;
    std::string text;
    std::string pattern;
    std::size_t before;
    std::size_t expected;
};
void PrintTo(const TFindLastCase& c, std::ostream* out) { *out << c.name; }

class FindLastAtCharacterStartTest : public testing::TestWithParam<TFindLastCase> {};

TEST_P(FindLastAtCharacterStartTest, FindsTheLastWholeOccurrenceBefore) {
    const FoldedPattern pattern(GetParam().pattern);
    EXPECT_EQ(FindLastAtCharacterStart(pattern, GetParam().text, GetParam().before), GetParam().expected);
}

// Text of many lines, longer than one block the backward find looks at, with "needle"
// only at `at`, and lines of `lineLength` bytes after it.
std::string NeedleFarBack(std::size_t at, std::size_t lineLength) {
    // The needle sits after `at` filler bytes and is followed by lines of `lineLength` bytes until
    // the text reaches 300,000 bytes. The search must therefore cross many lines, or lines longer
    // than a block, before reaching it.
    std::string text(at, 'x');
    text += "needle";
    while (text.size() < 300'000) text += "\n" + std::string(lineLength, 'n');
    return text;
}

// In "ab ab ab", a `before` of 5 still allows the match ending at 5, while 7 cuts off the one at 6
// to 8, giving 3. The upper-case "NEEDLE" finds the lower-case needle at 10, and an empty pattern
// finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindLastAtCharacterStartTest,
    testing::Values(TFindLastCase{"LastOfSeveral", "ab ab ab", "ab", 8, 6},
                    TFindLastCase{"OneEndingAtBeforeCounts", "ab ab ab", "ab", 5, 3},
                    TFindLastCase{"OneCrossingBeforeDoesNot", "ab ab ab", "ab", 7, 3},
                    TFindLastCase{"NoneBefore", "xx ab", "ab", 4, kNone},
                    TFindLastCase{"BeforePastTheEndIsTheEnd", "ab", "ab", 99, 0},
                    TFindLastCase{"AsciiCaseFolded", "HeLLo xx", "hello", 8, 0},
                    TFindLastCase{"OverlappingTakesTheLaterStart", "aaa", "aa", 3, 1},
                    // 가 is EA B0 80: its trail byte 80 is passed over, the lone 80 before it is found.
                    TFindLastCase{"TrailByteIsPassedOver", "\x80\xEA\xB0\x80", "\x80", 4, 0},
                    TFindLastCase{"OnlyTrailBytesGiveNone", "\xEA\xB0\x80", "\x80", 3, kNone},
                    TFindLastCase{"EarlierLine", "three\ntwo\r\none", "thr", 14, 0},
                    TFindLastCase{"LineEndNeverMatches", "a\nb", "a\nb", 3, kNone},
                    TFindLastCase{"EmptyPatternNone", "abc", "", 3, kNone},
                    TFindLastCase{"ManyBlocksBack", NeedleFarBack(10, 80), "NEEDLE", 300'000, 10},
                    TFindLastCase{"LinesLongerThanABlock", NeedleFarBack(100'000, 90'000), "needle", 300'000, 100'000}),
    [](const testing::TestParamInfo<TFindLastCase>& info) { return std::string(info.param.name); });

// One piece of content and the text the viewer should show for it.
struct TShownTextCase {
    const char* name;
    std::string content;
    std::optional<std::string> shown;  // nothing: shown as it is
};

class Cp949ShownTextTest : public testing::TestWithParam<TShownTextCase> {};

TEST_P(Cp949ShownTextTest, DecodesOnlyCp949ThatIsNotUtf8) {
    EXPECT_EQ(Cp949ShownText(GetParam().content), GetParam().shown);
}

// ASCII and valid UTF-8 stay as they are. Bytes that are neither UTF-8 nor complete CP949 pairs,
// such as a lead byte cut at the end or followed by a line end, give no decoded text either.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp949ShownTextTest,
    testing::Values(TShownTextCase{"Ascii", "begin\r\nend", std::nullopt},
                    TShownTextCase{"Utf8Korean", "// 한글\n", std::nullopt},
                    TShownTextCase{"Cp949Korean", "// \xC7\xD1\xB1\xDB\r\nx\tend\n", "// 한글\r\nx\tend\n"},
                    TShownTextCase{"Cp949SecondByteIsALetter", "\x8C\x63\n", "똠\n"},
                    TShownTextCase{"Latin1IsNeither", "caf\xE9 bar\xFF baz", std::nullopt},
                    TShownTextCase{"LeadByteCutAtTheEnd", "\xC7\xD1\xB1", std::nullopt},
                    TShownTextCase{"LeadByteBeforeALineEnd", "\xC7\n\xD1", std::nullopt}),
    [](const testing::TestParamInfo<TShownTextCase>& info) { return info.param.name; });

// The check is fed a file a megabyte at a time, cut anywhere, also inside a character.
TEST(Utf8CheckTest, PartsCutInsideACharacterAreJudgedAsTheWhole) {
    // Each content comes with whether it is valid UTF-8. The invalid ones are a Latin-1 byte, a
    // sequence cut at the end and a stray continuation byte.
    const std::pair<std::string, bool> contents[] = {
        {"plain", true},
        {"\xED\x95\x9C \xEA\xB8\x80", true},
        {"caf\xE9 x", false},
        {"ends cut \xED\x95", false},
        {"\xED\x95\x9C\x80", false},
    };
    for (const auto& [content, valid] : contents) {
        // Every part size from 1 to the whole length puts a cut at each position inside each
        // character.
        for (std::size_t part = 1; part <= content.size(); ++part) {
            TUtf8Check check;
            for (std::size_t at = 0; at < content.size(); at += part)
                check.Feed(std::string_view(content).substr(at, part));
            // Valid is read after the last Feed, so a sequence left open at the end counts as
            // invalid.
            EXPECT_EQ(check.Valid(), valid) << content << " in parts of " << part;
        }
    }
}

// ASCII bytes count one column and each non-ASCII character counts two. So "// 한글 " is 3 + 2 × 2 +
// 1 = 8 and "똠x" is 2 + 1 = 3.
TEST(Cp949ColumnTest, CountsTwoBytesForEachNonAsciiCharacter) {
    EXPECT_EQ(Cp949Column(""), 0);
    EXPECT_EQ(Cp949Column("abc"), 3);
    EXPECT_EQ(Cp949Column("// 한글 "), 8);
    EXPECT_EQ(Cp949Column("똠x"), 3);
}

TEST(UndoBudgetTest, UndoesOnlyTheNewestStepsUpToTheLimit) {
    // With a limit of 3, five recorded steps allow only three undos, the newest ones.
    TUndoBudget budget(3);
    for (int i = 0; i < 5; ++i) budget.Recorded();
    int undone = 0;
    while (budget.CanUndo()) {
        budget.Undone();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    // An undone step can be redone, and redoing it makes undo possible again.
    EXPECT_TRUE(budget.CanRedo());
    budget.Redone();
    EXPECT_TRUE(budget.CanUndo());
}

// Recording after an undo drops the pending redo, and Clear leaves neither undo nor redo.
TEST(UndoBudgetTest, NewStepEndsRedoAndClearEndsBoth) {
    TUndoBudget budget(100);
    budget.Recorded();
    budget.Undone();
    budget.Recorded();
    EXPECT_FALSE(budget.CanRedo());
    budget.Clear();
    EXPECT_FALSE(budget.CanUndo());
    EXPECT_FALSE(budget.CanRedo());
}

// Restores the system locale after each test, so the default locale set here does not leak into
// later tests.
class CursorStatusTextTest : public testing::Test {
protected:
    ~CursorStatusTextTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(CursorStatusTextTest, CountsFromOneWithTheLocalesSeparator) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The line and column are 0-based and shown one higher (1233 becomes 1,234 and 6 becomes 7),
    // while the line total is shown as given. All are grouped with the default locale's separator.
    EXPECT_EQ(CursorStatusText(1233, 5000, 6), QStringLiteral("1,234 / 5,000 - 7"));
    // A zero total stays 0, while the line and column still show as 1.
    EXPECT_EQ(CursorStatusText(0, 0, 0), QStringLiteral("1 / 0 - 1"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German groups with dots, and the column 999 shown as 1000 gets its separator too.
    EXPECT_EQ(CursorStatusText(1233, 1000000, 999), QStringLiteral("1.234 / 1.000.000 - 1.000"));
}

}  // namespace
}  // namespace fif
