// The arithmetic between the file's lines and columns and the viewer's rows and positions,
// and the find across the rows of a long line, on a text laid out here row by row.
#include "preview/preview_rows.h"
#include "preview/preview_find.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fif {
namespace {

// The viewer's text of `rows`, joined by LF, as the editor would place it.
class TTableRows : public TRowPositions {
public:
    explicit TTableRows(const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            if (!text.empty() || !starts_.empty()) text += '\n';
            starts_.push_back(static_cast<long>(text.size()));
            text += row;
        }
    }
    long RowStart(long row) const override { return starts_[static_cast<std::size_t>(row)]; }
    long RowEnd(long row) const override {
        return row + 1 < static_cast<long>(starts_.size()) ? starts_[static_cast<std::size_t>(row + 1)] - 1
                                                           : static_cast<long>(text.size());
    }
    long RowOfPosition(long position) const override {
        long row = 0;
        while (row + 1 < static_cast<long>(starts_.size()) && starts_[static_cast<std::size_t>(row + 1)] <= position)
            ++row;
        return row;
    }

    std::string text;

private:
    std::vector<long> starts_;
};

// Lines 1 (3 rows) and 4 (2 rows) are long: rows 0 | 1 2 3 | 4 | 5 | 6 7 | 8.
const std::vector<std::string> kRows = {"zero", "aaaa", "bbbb", "cc", "two", "three", "dddd", "ee", "six"};
const TViewerRowMap kMap({{1, 3}, {4, 2}});

struct TPlaceCase {
    long line;
    long column;
    bool atRowEnd;
    long row;     // where the position lies
    long offset;  // in that row
};

TEST(ViewerRowMapTest, ColumnsOfLinesAreThePositionsOfTheirRows) {
    const TTableRows rows(kRows);
    const TPlaceCase cases[] = {
        {0, 0, false, 0, 0}, {0, 4, false, 0, 4},   // a line held whole
        {1, 0, false, 1, 0}, {1, 3, false, 1, 3},   // the first row of a long line
        {1, 4, false, 2, 0}, {1, 4, true, 1, 4},    // the border: the later row, or the end of the earlier
        {1, 5, false, 2, 1}, {1, 8, false, 3, 0},   // the second and the third row
        {1, 8, true, 2, 4},  {1, 10, false, 3, 2},  // the line's end
        {2, 1, false, 4, 1}, {3, 5, false, 5, 5},   // whole lines between and after long ones
        {4, 4, false, 7, 0}, {4, 6, false, 7, 2},   // the second long line
        {5, 3, false, 8, 3},
    };
    for (const TPlaceCase& c : cases) {
        const long position = kMap.PositionOf(rows, c.line, c.column, c.atRowEnd);
        EXPECT_EQ(position, rows.RowStart(c.row) + c.offset)
            << "line " << c.line << ", column " << c.column << (c.atRowEnd ? " at a row's end" : "");
    }
}

TEST(ViewerRowMapTest, EveryColumnComesBackFromItsPosition) {
    const TTableRows rows(kRows);
    const long lengths[] = {4, 10, 3, 5, 6, 3};
    for (long line = 0; line < 6; ++line) {
        EXPECT_EQ(kMap.LineLength(rows, line), lengths[line]) << "line " << line;
        for (long column = 0; column <= lengths[line]; ++column) {
            for (const bool atRowEnd : {false, true}) {
                const TViewerRowMap::TLineColumn place =
                    kMap.LineColumnOf(rows, kMap.PositionOf(rows, line, column, atRowEnd));
                EXPECT_EQ(place.line, line) << "line " << line << ", column " << column;
                EXPECT_EQ(place.column, column) << "line " << line << ", column " << column;
            }
        }
    }
    // The line end between two rows belongs to no column of its own: it is where the
    // later row begins.
    const TViewerRowMap::TLineColumn atCut = kMap.LineColumnOf(rows, rows.RowEnd(1));
    EXPECT_EQ(atCut.line, 1);
    EXPECT_EQ(atCut.column, 4);
}

TEST(ViewerRowMapTest, RowsOfALongLineBeginAtTheirColumns) {
    const TTableRows rows(kRows);
    EXPECT_EQ(kMap.RowColumn(rows, 1, 0), 0);
    EXPECT_EQ(kMap.RowColumn(rows, 1, 1), 4);
    EXPECT_EQ(kMap.RowColumn(rows, 1, 2), 8);
    const struct {
        long column;
        bool atRowEnd;
        long index;
    } cases[] = {{0, false, 0}, {3, false, 0}, {4, false, 1},  {4, true, 0}, {7, false, 1},
                 {8, false, 2}, {8, true, 1},  {10, false, 2}, {10, true, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(kMap.RowIndexOfColumn(rows, 1, c.column, c.atRowEnd), c.index) << "column " << c.column;
    // Without long lines, rows are lines.
    const TTableRows plain({"one", "two"});
    const TViewerRowMap none;
    EXPECT_EQ(none.PositionOf(plain, 1, 2), 6);
    EXPECT_EQ(none.LineColumnOf(plain, 6).line, 1);
    EXPECT_EQ(none.LineColumnOf(plain, 6).column, 2);
    EXPECT_EQ(none.LineLength(plain, 1), 3);
}

struct TFindCase {
    const char* name;
    std::string pattern;
    long line;
    long column;
    long startRow;  // -1: not found
    long startOffset;
    long endRow;
    long endOffset;
};
void PrintTo(const TFindCase& c, std::ostream* out) { *out << c.name; }

class FindForwardTest : public testing::TestWithParam<TFindCase> {};

// Whether `found` is the case's match, rows and offsets turned into positions.
void ExpectMatch(const std::optional<TTextRange>& found, const TFindCase& c, const TTableRows& rows) {
    if (c.startRow < 0) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->start, rows.RowStart(c.startRow) + c.startOffset);
    EXPECT_EQ(found->end, rows.RowStart(c.endRow) + c.endOffset);
}

TEST_P(FindForwardTest, FindsAcrossRowsAndLines) {
    const TFindCase& c = GetParam();
    const TTableRows rows(kRows);
    ExpectMatch(FindForward(FoldedPattern(c.pattern), TFindText{rows.text, kMap, rows, 6}, c.line, c.column), c, rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindForwardTest,
                         testing::Values(TFindCase{"InAWholeLine", "ER", 0, 0, 0, 1, 0, 3},
                                         TFindCase{"AcrossTheCutOfTwoRows", "aabb", 0, 0, 1, 2, 2, 2},
                                         TFindCase{"EndingAtACut", "bbbb", 1, 0, 2, 0, 2, 4},
                                         TFindCase{"AfterTheLongLine", "hre", 1, 0, 5, 1, 5, 4},
                                         TFindCase{"FromAColumnPastTheFirst", "e", 3, 4, 5, 4, 5, 5},
                                         TFindCase{"IntoTheSecondLongLine", "dde", 3, 0, 6, 2, 7, 1},
                                         TFindCase{"NoneAfterTheStart", "zero", 0, 1, -1, 0, 0, 0},
                                         TFindCase{"NoLineEndInAMatch", "cctwo", 0, 0, -1, 0, 0, 0}),
                         [](const testing::TestParamInfo<TFindCase>& info) { return std::string(info.param.name); });

// The same table backwards: the last occurrence that ends at or before `column` of
// `line` (-1: the whole line), then the lines above.
class FindBackwardTest : public testing::TestWithParam<TFindCase> {};

TEST_P(FindBackwardTest, FindsBackAcrossRowsAndLines) {
    const TFindCase& c = GetParam();
    const TTableRows rows(kRows);
    ExpectMatch(FindBackward(FoldedPattern(c.pattern), TFindText{rows.text, kMap, rows, 6}, c.line, c.column), c, rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindBackwardTest,
                         testing::Values(TFindCase{"InAWholeLine", "ER", 0, -1, 0, 1, 0, 3},
                                         TFindCase{"AcrossTheCutOfTwoRows", "aabb", 2, -1, 1, 2, 2, 2},
                                         TFindCase{"TheLastOfALongLine", "b", 1, -1, 2, 3, 2, 4},
                                         TFindCase{"EndingAtACut", "bbbb", 3, -1, 2, 0, 2, 4},
                                         TFindCase{"BeforeAColumnOfALongLine", "a", 1, 3, 1, 2, 1, 3},
                                         TFindCase{"BeforeAColumnThenUp", "e", 3, 3, 0, 1, 0, 2},
                                         TFindCase{"AcrossTheSecondLongLine", "dde", 5, -1, 6, 2, 7, 1},
                                         TFindCase{"NoneBeforeTheStart", "six", 4, -1, -1, 0, 0, 0},
                                         TFindCase{"NoLineEndInAMatch", "cctwo", 5, -1, -1, 0, 0, 0}),
                         [](const testing::TestParamInfo<TFindCase>& info) { return std::string(info.param.name); });

// A long line is searched back in windows of about a megabyte: an occurrence across the
// border of two windows is found, before an earlier one.
TEST(FindBackwardTest, FindsAnOccurrenceAcrossTheBorderOfTwoWindows) {
    std::string line(2'500'000, 'a');
    line.replace(10, 6, "needle");
    line.replace(1'450'997, 6, "needle");  // across the second window's start, the row at 1,451,000
    std::vector<std::string> rowsOfLine;
    for (std::size_t at = 0; at < line.size(); at += 1000) rowsOfLine.push_back(line.substr(at, 1000));
    const TTableRows rows(rowsOfLine);
    const TViewerRowMap map({{0, static_cast<std::size_t>(rowsOfLine.size())}});
    const std::optional<TTextRange> found =
        FindBackward(FoldedPattern("needle"), TFindText{rows.text, map, rows, 1}, 0, -1);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->start, rows.RowStart(1450) + 997);
    EXPECT_EQ(found->end, rows.RowStart(1451) + 3);
}

}  // namespace
}  // namespace fif
