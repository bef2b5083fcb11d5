/*
 * Checks the text rules with gtest: SplitLines, the two extension rules ExtractFileExt and
 * NameExtension, IsAscii, and the ASCII case folding. Table-driven suites feed named cases through
 * parameterized fixtures. The suite's name lambda and PrintTo both use the case name, so each test
 * and each failure is labelled by name rather than by raw bytes. Plain TESTs pin down single
 * behaviours, including where the two extension rules part ways on the same input.
 */
#include "text/text_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fif {
namespace {

using namespace std::string_literals;

// Input bytes are held as std::string so the "s" literals below keep an embedded NUL that a const
// char* would cut short.
struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};
// A failing case is reported by its name, not by its bytes.
void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class SplitLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(SplitLinesTest, CutsAtCrLfAndCrLfAndEndsAtNul) {
    const auto& c = GetParam();
    std::vector<std::string> got;
    // Each view is copied into an owned string, so the comparison is between two vectors of
    // strings.
    for (std::string_view line : SplitLines(c.bytes)) got.emplace_back(line);
    EXPECT_EQ(got, c.lines);
}

// "a\n\rb" gives three lines, because LF ends "a" and the lone CR then ends an empty line, while
// CRLF counts as one end. A final end adds no empty line, yet a lone "\n" still yields one empty
// line, and "ab\0cd\nef" stops at the NUL with only "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(LinesCase{"Lf", "a\nb", {"a", "b"}}, LinesCase{"Cr", "a\rb", {"a", "b"}},
                    LinesCase{"CrLfIsOneEnd", "a\r\nb", {"a", "b"}},
                    LinesCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    LinesCase{"EmptyLineBetween", "a\n\nb", {"a", "", "b"}},
                    LinesCase{"FinalEndAddsNoLine", "a\nb\n", {"a", "b"}},
                    LinesCase{"FinalCrLfAddsNoLine", "a\r\n", {"a"}},
                    LinesCase{"OnlyLineEnd", "\n", {""}}, LinesCase{"Empty", "", {}},
                    LinesCase{"NulEndsContent", "ab\0cd\nef"s, {"ab"}},
                    LinesCase{"NulFirst", "\0abc"s, {}},
                    LinesCase{"BomStaysInFirstLine", "\xEF\xBB\xBFx\ny", {"\xEF\xBB\xBFx", "y"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtCase {
    const char* name;
    const char* text;
    const char* extension;
};
// A failing case is reported by its name, not by its bytes.
void PrintTo(const ExtCase& c, std::ostream* out) { *out << c.name; }

class ExtractFileExtTest : public testing::TestWithParam<ExtCase> {};

// "*.pas;*.dpr" gives ".dpr" because the last dot wins. A slash, backslash or colon after that dot
// gives "" instead.
TEST_P(ExtractFileExtTest, TakesFromTheLastDotUnlessASeparatorFollows) {
    EXPECT_EQ(ExtractFileExt(GetParam().text), GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractFileExtTest,
    testing::Values(ExtCase{"Pascal", "*.pas", ".pas"}, ExtCase{"StarDotStar", "*.*", ".*"},
                    ExtCase{"TwoPatterns", "*.pas;*.dpr", ".dpr"}, ExtCase{"LoneStar", "*", ""},
                    ExtCase{"StarDot", "*.", "."}, ExtCase{"SeveralDots", "a.b.pas", ".pas"},
                    ExtCase{"LeadingDotOnly", ".cvsignore", ".cvsignore"}, ExtCase{"Empty", "", ""},
                    ExtCase{"SlashAfterDot", "dir.d/file", ""}, ExtCase{"BackslashAfterDot", "dir.d\\file", ""},
                    ExtCase{"ColonAfterDot", "a.b:c", ""}, ExtCase{"PrefixIgnored", "Unit*.pas", ".pas"},
                    ExtCase{"NonAsciiName", "\xED\x95\x9C.txt", ".txt"},
                    ExtCase{"NonAsciiExtension", "a.\xED\x95\x9C", ".\xED\x95\x9C"}),
    [](const auto& info) { return std::string(info.param.name); });

// A leading dot makes the whole name the extension, a trailing dot gives ".", and a name with no
// dot gives "".
TEST(NameExtensionTest, FromTheLastDotOn) {
    EXPECT_EQ(NameExtension("a.b.pas"), ".pas");
    EXPECT_EQ(NameExtension("Makefile"), "");
    EXPECT_EQ(NameExtension(".cvsignore"), ".cvsignore");
    EXPECT_EQ(NameExtension("name."), ".");
    EXPECT_EQ(NameExtension("\xED\x95\x9C.PAS"), ".PAS");
}

// The two extension rules side by side: a mask is typed as a path, a listed name is not.
TEST(ExtensionRulesTest, OnlyTheMasksRuleStopsAtAFolderOrDrive) {
    EXPECT_EQ(ExtractFileExt("a.b:c"), "");
    EXPECT_EQ(NameExtension("a.b:c"), ".b:c");
    EXPECT_EQ(ExtractFileExt("a.b\\c"), "");
    EXPECT_EQ(NameExtension("a.b\\c"), ".b\\c");
}

// A byte above 0x7F anywhere, in the 64-byte steps or in the rest after them.
TEST(IsAsciiTest, FindsAHighByteAtAnyPlace) {
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii(std::string(200, 'a')));
    // The 200 bytes are three 64-byte steps (192) plus 8 left over, so 199 lies in the rest. The
    // other positions sit on each side of the 16 and 64 boundaries.
    for (std::size_t at : {0, 15, 16, 63, 64, 127, 128, 130, 199}) {
        std::string text(200, 'a');
        text[at] = '\x80';
        EXPECT_FALSE(IsAscii(text)) << "high byte at " << at;
    }
}

TEST(AsciiFoldingTest, OnlyTheTwentySixLettersChange) {
    // '@', '[', '`' and '{' lie just outside A-Z and a-z and must stay as they are, as must the
    // two-byte letter at the end.
    EXPECT_EQ(AsciiLowerCase("AZaz@[`{\xC3\x89"), "azaz@[`{\xC3\x89");
    EXPECT_EQ(AsciiUpperCase("AZaz@[`{\xC3\xA9"), "AZAZ@[`{\xC3\xA9");
    EXPECT_EQ(AsciiLower(u'Q'), u'q');
    EXPECT_EQ(AsciiLower(u'\u00C9'), u'\u00C9');  // E with acute: only a locale folds it
    EXPECT_EQ(AsciiLower(u'\uFF21'), u'\uFF21');  // fullwidth A
}

}  // namespace
}  // namespace fif
