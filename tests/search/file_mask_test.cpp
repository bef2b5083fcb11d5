/*
 * Checks a file name against a mask by extension alone: ExtractFileExt takes the mask's extension,
 * and MatchesMask compares it with the file's, folding ASCII case only. The cases show that "*"
 * and an empty mask pass only names without a dot, and "*.*" passes names with or without one. A
 * ";" list is not split, so its last extension counts. Wildcards, spaces and non-ASCII bytes in
 * the extension must match literally, and ".bashrc" passes "*.bashrc".
 */
#include "search/file_mask.h"

#include <gtest/gtest.h>

namespace fif {
namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    const char* file;
    bool passes;
};
// Makes gtest show a case by its name field instead of printing its bytes.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class MatchesMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MatchesMaskTest, ComparesOnlyTheExtensionWithAsciiCaseIgnored) {
    const auto& c = GetParam();
    EXPECT_EQ(MatchesMask(c.file, ExtractFileExt(c.mask)), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchesMaskTest,
    testing::Values(MaskCase{"Lower", "*.pas", "a.pas", true}, MaskCase{"UpperName", "*.pas", "A.PAS", true},
                    MaskCase{"UpperMask", "*.PAS", "a.pas", true}, MaskCase{"Backup", "*.pas", "x.pas.bak", false},
                    MaskCase{"AllWithDot", "*.*", "a.c", true}, MaskCase{"AllWithoutDot", "*.*", "Makefile", true},
                    MaskCase{"StarOnlyNoDot", "*", "Makefile", true}, MaskCase{"StarOnlyDot", "*", "a.c", false},
                    MaskCase{"EmptyMaskNoDot", "", "README", true}, MaskCase{"EmptyMaskDot", "", "a.c", false},
                    MaskCase{"PatternsNotSplit", "*.pas;*.dpr", "a.pas", false},
                    MaskCase{"PatternsLastCounts", "*.pas;*.dpr", "a.dpr", true},
                    MaskCase{"WildcardInExtensionIsLiteral", "*.p?s", "a.pas", false},
                    MaskCase{"WildcardLiteralMatches", "*.p?s", "a.p?s", true},
                    MaskCase{"DotFileWhole", "*.bashrc", ".bashrc", true},
                    MaskCase{"DotFileOther", "*.sh", ".bashrc", false},
                    MaskCase{"SpaceTakesPart", "*.pas ", "a.pas", false},
                    MaskCase{"NonAsciiByteForByte", "*.\xC3\xA9", "a.\xC3\x89", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fif
