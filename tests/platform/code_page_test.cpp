/*
 * Checks that the byte-string and UTF-16 conversions hand back every case's bytes unchanged,
 * whatever those bytes are, that a valid sequence becomes its one code point and back, that a lone
 * surrogate turns into the replacement sequence, and that CharLength stays within the string.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace fif {
namespace {

// A case carries a name so that the generated test names and failure reports show that name and
// never the raw bytes.
struct RoundTripCase {
    const char* name;
    std::string bytes;
};
// A failing case is reported by its name, not by its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class CodePageRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CodePageRoundTrip, BytesSurviveTheWideText) {
    // ToWide then FromWide must give back exactly the same bytes in every case listed below.
    EXPECT_EQ(codepage::FromWide(codepage::ToWide(GetParam().bytes)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageRoundTrip,
    testing::Values(RoundTripCase{"Ascii", "/home/user/src"}, RoundTripCase{"Korean", "/\xED\x95\x9C\xEA\xB8\x80"},
                    RoundTripCase{"FourByte", "\xF0\x9F\x98\x80"}, RoundTripCase{"Latin1", "caf\xE9"},
                    RoundTripCase{"LoneContinuation", "a\x80z"}, RoundTripCase{"Truncated", "\xED\x95"},
                    RoundTripCase{"Overlong", "\xC0\xAF"}, RoundTripCase{"EncodedSurrogate", "\xED\xA0\x80"},
                    RoundTripCase{"AllHighBytes", "\xFF\xFE\xFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, ValidTextBecomesItsCodePoints) {
    EXPECT_EQ(codepage::ToWide("\xED\x95\x9C"), u"\uD55C");
    EXPECT_EQ(codepage::FromWide(u"\uD55C"), "\xED\x95\x9C");
}

TEST(CodePage, LoneSurrogateThatIsNoEscapeBecomesReplacement) {
    EXPECT_EQ(codepage::FromWide(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(CodePage, CharLengthNeverRunsPastTheEnd) {
    EXPECT_EQ(codepage::CharLength("\xED\x95\x9C", 0), 3u);
    // These are the first two of the three bytes above, so the length is 1 and a caller stepping
    // by CharLength never goes past the string's end.
    EXPECT_EQ(codepage::CharLength("\xED\x95", 0), 1u);
    EXPECT_EQ(codepage::CharLength("a", 0), 1u);
}

}  // namespace
}  // namespace fif
