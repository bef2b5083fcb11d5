/*
 * Checks the UTF-8 rules: IsValidUtf8 on whole strings, the incremental Utf8Check, and the helpers
 * Utf8ValidUpTo and Utf8CharStartAtOrBefore. Each case gives a valid flag and a broken flag. The
 * parameterized test cuts the bytes at every point, feeds the two halves to a fresh Utf8Check, and
 * expects the same results as a single pass. State carried across Feed calls therefore has to join
 * a split sequence correctly.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace fif {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    bool broken;  // invalid whatever bytes follow
};
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

// The search and the viewer take a line or a file for UTF-8 by this one rule, whole or
// fed in two parts cut anywhere.
TEST_P(Utf8Test, StrictRuleWholeAndInParts) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    // The cut runs up to size inclusive, so feeds with an empty first part and with an empty
    // second part are both tried.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
        Utf8Check check;
        check.Feed(std::string_view(c.bytes).substr(0, cut));
        check.Feed(std::string_view(c.bytes).substr(cut));
        EXPECT_EQ(check.Valid(), c.valid) << "cut at " << cut;
        EXPECT_EQ(check.Broken(), c.broken) << "cut at " << cut;
    }
}

// "CutAtTheEnd" is invalid but not broken, since later bytes could still finish its sequence.
// "CutBeforeAscii" is broken because an ASCII byte cannot continue one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    testing::Values(Utf8Case{"Ascii", "begin end", true, false}, Utf8Case{"Empty", "", true, false},
                    Utf8Case{"Hangul", "// 한글", true, false},
                    Utf8Case{"FourBytes", "x\xF0\x9F\x98\x80y", true, false},
                    Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true, false},
                    Utf8Case{"AboveTheHighest", "\xF4\x90\x80\x80", false, true},
                    Utf8Case{"OverlongTwoBytes", "\xC0\x80", false, true},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", false, true},
                    Utf8Case{"OverlongFourBytes", "\xF0\x80\x80\x80", false, true},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", false, true},
                    Utf8Case{"StrayContinuation", "a\x80", false, true},
                    Utf8Case{"Cp949Hangul", "\xC7\xD1\xB1\xDB", false, true},
                    Utf8Case{"NulIsAscii", "a\0b"s, true, false},
                    Utf8Case{"CutAtTheEnd", "// \xED\x95", false, false},
                    Utf8Case{"CutBeforeAscii", "\xED\x95" "a", false, true}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf8Test, FirstInvalidByteAndCharacterStarts) {
    // "한글" takes six bytes (two three-byte characters), so the 0xFF at offset 6 is the first
    // invalid byte.
    EXPECT_EQ(Utf8ValidUpTo("한글\xFF한"), 6u);
    EXPECT_EQ(Utf8ValidUpTo(std::string(40, 'a') + "\xC3"), 40u);
    const std::string hangul = "a한국";  // characters at 0, 1 and 4
    // Offset 3 falls inside the character that starts at 1, so the call steps back to 1. At the
    // string's size it returns the size itself.
    EXPECT_EQ(Utf8CharStartAtOrBefore(hangul, 3), 1u);
    EXPECT_EQ(Utf8CharStartAtOrBefore(hangul, 4), 4u);
    EXPECT_EQ(Utf8CharStartAtOrBefore(hangul, hangul.size()), hangul.size());
    EXPECT_EQ(Utf8CharStartAtOrBefore(std::string(10, '\x80'), 7), 7u);  // no character holds it
}

}  // namespace
}  // namespace fif
