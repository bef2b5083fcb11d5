#include "search/cp949_match.h"

#include "platform/cp949.h"

#include <gtest/gtest.h>

namespace fif {
namespace {

using namespace std::string_literals;

// CP949 bytes of the characters the cases use, as Korean Windows saves them.
#define HAN "\xC7\xD1"     // 한
#define GEUL "\xB1\xDB"    // 글
#define TTOM "\x8C\x63"    // 똠: its second byte is "c"
#define TTOT "\x8C\x43"    // 똂: the same but for "C" as second byte
#define GI "\xD1\xB1"      // 畸: the bytes from the middle of 한글
#define NA "\xB3\xAA"      // 나
#define GOBEUL "\xB0\xED\x95\x9C"  // 고븳: its last three bytes are 한 in UTF-8

struct Case {
    const char* name;
    const char* text;  // the search text, UTF-8
    std::string content;
    bool found;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Each case holds its content whole; the stream test also cuts it at every place. A line
// that is valid UTF-8 is searched for the text as UTF-8, any other line in CP949.
const Case kCases[] = {
    {"KoreanWordInCp949", "한글", "// " HAN GEUL " comment\n", true},
    {"KoreanWordAtLineStart", "한글", "x\n" HAN GEUL, true},
    {"MissingWord", "한글", "// " GEUL HAN "\n", false},
    {"BeginsOnASecondByte", "畸", "// " HAN GEUL "\n", false},
    {"BeginsOnASecondByteAfterTheLineStart", "畸", "\n" HAN GEUL HAN GEUL, false},
    {"SameBytesAtACharacterStart", "畸", HAN GEUL " " GI, true},
    {"AsciiLetterAsSecondByteIsNoStart", "c한", TTOM HAN, false},
    {"AsciiLetterAfterACompleteCharacter", "c한", TTOM "c" HAN, true},
    {"AsciiPartFoldsCase", "한글Begin", "x " HAN GEUL "BEGIN;", true},
    {"AsciiPartFoldsCaseBothWays", "한글BEGIN", HAN GEUL "bEgIn", true},
    {"SecondByteLetterIsNotFolded", "똠", "x " TTOT " y", false},
    {"SecondByteLetterMatchesItself", "똠", "x " TTOM " y", true},
    {"AcrossALineEnd", "한글", HAN "\n" GEUL, false},
    {"AcrossCrLf", "한글", HAN "\r\n" GEUL, false},
    {"AfterTheFirstNul", "한글", "x\0" HAN GEUL ""s, false},
    {"LongRunOfTwoByteCharacters", "글한", HAN GEUL HAN GEUL HAN GEUL HAN GEUL, true},
    {"LongRunOnlyOddAligned", "畸", HAN GEUL HAN GEUL HAN GEUL HAN GEUL, false},
    {"Utf8Word", "한글", "// 한글 comment\n", true},
    {"Utf8WordFoldsItsAsciiPart", "한글Begin", "x 한글BEGIN\n", true},
    {"Utf8AcrossALineEnd", "한글", "한\n글", false},
    {"AsciiOnly", "한글", "// comment\nbegin end\n", false},
    {"Utf8AfterAsciiChunks", "한글", std::string(100, 'a') + "한글", true},
    // One encoding per line: the bytes of one form inside the characters of the other.
    {"Cp949FormInsideUtf8Line", "나", "겊곪\n", false},  // EA B1 8A EA B3 AA: B3 AA at a CP949 start
    {"Cp949FormOnUtf8LineAfterAByteOfNeither", "나", "겊곪\xFF", true},
    {"Utf8FormAcrossCp949Characters", "한", GOBEUL "\n", false},
    {"Utf8FormInALineThatTurnsInvalid", "한글", "// 한글 \xFF\n", false},
    {"Utf8FormInALineCutAtTheEnd", "한글", "// 한글 \xED\x95", false},
    {"Utf8FormBeforeALineThatIsInvalid", "한글", "// 한글\r\xFF", true},
    {"Utf8FormAtTheEndWithoutLineEnd", "한글", "x\n// 한글", true},
    {"Cp949FormAfterTheUtf8FormInOneLine", "나", NA " 한글\n", true},
    {"Utf8FormAfterTheCp949FormInOneLine", "한글", NA " 한글\n", false},
    {"MixedFileUtf8Line", "한글", NA "\r\n// 한글\n", true},
    {"MixedFileCp949Line", "나", NA "\r\n// 한글\n", true},
    {"MixedFileEachFormOnTheOtherLine", "나", "겊곪\n" HAN " 나\n", false},
    {"Utf8LinesAfterALongInvalidOne", "나", std::string(40, '\xB1') + "\n겊곪\n겊곪", false},
};

class Cp949MatchTest : public testing::TestWithParam<Case> {};

TEST_P(Cp949MatchTest, WholeContent) {
    const Case& c = GetParam();
    const FoldedPattern utf8(c.text);
    const auto pattern = Cp949Pattern::For(c.text);
    ASSERT_TRUE(pattern);
    Utf8OrCp949StreamMatcher matcher(utf8, &*pattern);
    matcher.Feed(c.content);
    EXPECT_EQ(matcher.Found(), c.found);
}

// A file is read in chunks that may cut a two-byte character or an occurrence in two.
TEST_P(Cp949MatchTest, ContentCutAnywhereGivesTheSameAnswer) {
    const Case& c = GetParam();
    const FoldedPattern utf8(c.text);
    const auto pattern = Cp949Pattern::For(c.text);
    ASSERT_TRUE(pattern);
    for (std::size_t cut = 0; cut <= c.content.size(); ++cut) {
        Utf8OrCp949StreamMatcher matcher(utf8, &*pattern);
        if (!matcher.Feed(std::string_view(c.content).substr(0, cut)))
            matcher.Feed(std::string_view(c.content).substr(cut));
        EXPECT_EQ(matcher.Found(), c.found) << "cut at " << cut;
    }
    Utf8OrCp949StreamMatcher byteByByte(utf8, &*pattern);
    for (const char byte : c.content)
        if (byteByByte.Feed(std::string_view(&byte, 1))) break;
    EXPECT_EQ(byteByByte.Found(), c.found) << "one byte at a time";
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp949MatchTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A text with a character CP949 lacks has no CP949 form: only valid UTF-8 lines hold it.
TEST(Utf8OrCp949StreamMatcherTest, WithoutACp949FormOnlyUtf8LinesAreSearched) {
    const FoldedPattern utf8("한😀");
    ASSERT_FALSE(Cp949Pattern::For("한😀"));
    const std::pair<std::string, bool> contents[] = {
        {"x 한😀 y\n", true},
        {"\xFF\n한😀", true},
        {"한😀 \xFF\n", false},
    };
    for (const auto& [content, found] : contents) {
        Utf8OrCp949StreamMatcher matcher(utf8, nullptr);
        matcher.Feed(content);
        EXPECT_EQ(matcher.Found(), found) << content;
    }
}

TEST(Cp949PatternTest, OnlyForTextsWithCharactersThatAllExistInCp949) {
    EXPECT_FALSE(Cp949Pattern::For("pm_resume"));         // ASCII: the same bytes in both
    EXPECT_FALSE(Cp949Pattern::For("한글\xF0\x9F\x98\x80"));  // an emoji CP949 lacks
    EXPECT_FALSE(Cp949Pattern::For("\xC7\xD1"));           // not UTF-8 (already CP949 bytes)
    EXPECT_FALSE(Cp949Pattern::For("한\n글"));             // a line end never matches
    ASSERT_TRUE(Cp949Pattern::For("한글"));
    EXPECT_EQ(Cp949Pattern::For("한글")->Size(), 4u);
}

TEST(Cp949PatternTest, FindReturnsTheFirstOccurrenceAtACharacterStart) {
    const auto pattern = Cp949Pattern::For("畸");
    ASSERT_TRUE(pattern);
    const std::string text = HAN GEUL " " GI;
    EXPECT_EQ(pattern->Find(text), 5u);
    EXPECT_EQ(pattern->Find(text, 5), 5u);
    EXPECT_EQ(pattern->Find(HAN GEUL), std::string_view::npos);
}

TEST(Cp949ConverterTest, RoundTripsKoreanAndRejectsWhatItCannotConvert) {
    EXPECT_EQ(cp949::FromUtf8("한글 ok"), std::optional<std::string>(HAN GEUL " ok"));
    EXPECT_EQ(cp949::ToUtf8(HAN GEUL " ok"), std::optional<std::string>("한글 ok"));
    EXPECT_FALSE(cp949::ToUtf8("\xC7"));          // a lead byte without its second byte
    EXPECT_FALSE(cp949::ToUtf8("\xFF\xFF"));      // no character of CP949
    EXPECT_FALSE(cp949::FromUtf8("\xC7\xD1"));    // not UTF-8
    const std::string many(3 << 20, 'a');         // larger than the output it starts with
    EXPECT_EQ(cp949::ToUtf8(many + HAN), std::optional<std::string>(many + "한"));
}

}  // namespace
}  // namespace fif
