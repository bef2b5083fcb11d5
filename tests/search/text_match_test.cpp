/*
 * Checks the case-folded search in two forms. FoldedPattern::Find is tested on single lines
 * against a table of expected answers. StreamMatcher is fed content in chunks and must agree with
 * ReferenceContains, a line-by-line search built from AsciiUpperCase, ForEachLine and
 * ContentBeforeNul. The table fixes which bytes fold, and that an empty text or a text holding a
 * line end matches nothing. The randomised test cuts each content at many chunk widths, so a match
 * or a NUL can fall on any boundary.
 */
#include "search/text_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace fif {
namespace {

using namespace std::string_literals;

struct MatchCase {
    const char* name;
    std::string text;
    std::string line;
    bool found;
};
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class FoldedPatternTest : public testing::TestWithParam<MatchCase> {};

TEST_P(FoldedPatternTest, FoldsAsciiLettersOnly) {
    const auto& c = GetParam();
    // Only whether a match exists is compared, not where it starts.
    EXPECT_EQ(FoldedPattern(c.text).Find(c.line) != std::string_view::npos, c.found);
}

// In ASCII, '@' and '`', and '[' and '{', differ by the same bit that separates upper- from
// lower-case letters, so these cases fail if folding touches bytes other than letters. In
// CandidatesNearEnd, each of the 31 'x' bytes starts a possible match, but only the last pair
// completes one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldedPatternTest,
    testing::Values(MatchCase{"Exact", "begin", "  begin end", true},
                    MatchCase{"LowerFindsUpper", "begin", "BEGIN", true},
                    MatchCase{"UpperFindsMixed", "BEGIN", "x BeGiN", true},
                    MatchCase{"AtStart", "ab", "abc", true}, MatchCase{"AtEnd", "bc", "abc", true},
                    MatchCase{"SingleByte", "q", "xyQ", true},
                    MatchCase{"Absent", "begin", "begi n", false},
                    MatchCase{"LineShorter", "abcd", "abc", false},
                    MatchCase{"EmptyTextMatchesNothing", "", "abc", false},
                    MatchCase{"AtSignIsNotBacktick", "@", "`", false},
                    MatchCase{"BracketIsNotBrace", "[", "{", false},
                    MatchCase{"NonAsciiByteForByte", "\xC3\xA9", "\xC3\xA9t\xC3\xA9", true},
                    MatchCase{"NonAsciiNotFolded", "\xC3\xA9", "\xC3\x89", false},
                    MatchCase{"LineEndInTextMatchesNothing", "a\nb", "a\nb", false},
                    MatchCase{"SpacesTakePart", " x ", "a x b", true},
                    MatchCase{"SpacesTakePartAbsent", " x ", "ax b", false},
                    MatchCase{"LongerThanSixteen", "abcdefghijklmnopqrstuvwxyz",
                              std::string(40, '.') + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + std::string(3, '.'), true},
                    MatchCase{"CandidatesNearEnd", "xy", std::string(31, 'x') + "y", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The definition: upper-case the line and the text byte by byte, and look for the text.
bool ReferenceContains(std::string_view bytes, std::string_view text) {
    // An empty text finds nothing, as the EmptyTextMatchesNothing case requires of FoldedPattern.
    if (text.empty()) return false;
    const std::string upper = AsciiUpperCase(text);
    bool found = false;
    // Content after the first NUL is dropped, and each line is searched on its own, so a text can
    // only be found inside a single line.
    ForEachLine(ContentBeforeNul(bytes), [&](std::string_view line) {
        if (AsciiUpperCase(line).find(upper) != std::string::npos) found = true;
    });
    return found;
}

std::string RandomBytes(std::mt19937& random, std::size_t size) {
    // A small alphabet makes matches, line ends and NULs frequent.
    static const std::string alphabet = "abAB\r\n\0\xC3\x80 x"s;
    std::string out(size, ' ');
    // The `s` suffix on the alphabet keeps its embedded NUL, so alphabet.size() counts it and NUL
    // can be drawn.
    for (char& c : out) c = alphabet[random() % alphabet.size()];
    return out;
}

// The fast search over whole chunks must give the same answer as testing line by line,
// wherever the chunks are cut.
TEST(StreamMatcher, AgreesWithTheLineDefinitionForEveryChunking) {
    // The fixed seed makes every run draw the same rounds, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        // The content is 0 to 59 bytes long and the text 1 to 4 bytes.
        const std::string content = RandomBytes(random, random() % 60);
        std::string text = RandomBytes(random, 1 + random() % 4);
        // On every third round the text loses its line ends and NULs, so that some texts can match
        // at all. If every byte is removed, the text is empty and the expected answer is false.
        if (round % 3 == 0) text.erase(std::remove_if(text.begin(), text.end(), [](char c) {
                                           return c == '\r' || c == '\n' || c == '\0';
                                       }), text.end());
        const FoldedPattern pattern(text);
        const bool expected = ReferenceContains(content, text);
        // Chunk widths grow by 1 + chunk/3: 1, 2, 3, 5, 7, 10, 14, and so on, up to the content
        // size plus one.
        for (std::size_t chunk = 1; chunk <= content.size() + 1; chunk += 1 + chunk / 3) {
            // A new matcher is made for each chunking because a matcher carries state from one
            // Feed call to the next.
            StreamMatcher matcher(pattern);
            // Feeding stops as soon as Feed returns true, and Found must still give the final
            // answer.
            for (std::size_t at = 0; at < content.size(); at += chunk)
                if (matcher.Feed(std::string_view(content).substr(at, chunk))) break;
            ASSERT_EQ(matcher.Found(), expected) << "round " << round << " chunk " << chunk;
        }
    }
}

TEST(StreamMatcher, FindsAMatchSplitAcrossChunks) {
    const FoldedPattern pattern("needle");
    StreamMatcher matcher(pattern);
    // The partial match "NEE" must survive until the next chunk supplies "DLE".
    EXPECT_FALSE(matcher.Feed("hay NEE"));
    EXPECT_TRUE(matcher.Feed("DLE hay"));
    EXPECT_TRUE(matcher.Found());
}

TEST(StreamMatcher, StopsAtTheFirstNulEvenInALaterChunk) {
    const FoldedPattern pattern("needle");
    StreamMatcher matcher(pattern);
    EXPECT_FALSE(matcher.Feed("hay"));
    // Feed returns true here with nothing found: the NUL ends the search, so the "needle" after it
    // does not count.
    EXPECT_TRUE(matcher.Feed("hay\0needle"s));
    EXPECT_FALSE(matcher.Found());
}

}  // namespace
}  // namespace fif
