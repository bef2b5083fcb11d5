// How a syntax style cuts lines into tokens. Expected styles are written one letter per
// byte: . plain, c comment, n number, u web address, k and K the two keyword groups,
// s and d the two bracket spans, y the symbol set.
#include "styles/memo_lexer_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace fif {
namespace {

// Builds minimal settings: "//" line comments, "{ }" block comments, a "$" hex prefix and six
// element styles. The expected strings assume that the element at AllStyles position i is drawn
// with code 4 + i, so the order here must match the letter table in Letters.
TMemoStylerSettings SmallStyle() {
    TMemoStylerSettings style;
    style.LineComment = "//";
    style.MultiCommentLeft = "{";
    style.MultiCommentRight = "}";
    style.HexIdentifier = "$";
    TElementStyle words;
    words.StyleType = stKeyword;
    // "xml version" holds a space, so a keyword can span two words. Matching ignores case, so
    // "BEGIN" also styles "begin".
    words.KeyWords = {"BEGIN", "end", "xml version"};
    TElementStyle more;
    more.StyleType = stKeyword;
    // "END" also appears in the first group as "end". The EarlierGroupKeepsAWord case expects the
    // first group to win.
    more.KeyWords = {":)", "END", "other"};
    TElementStyle quote;
    quote.StyleType = stBracket;
    quote.BracketStart = quote.BracketEnd = '\'';
    TElementStyle doubleQuote;
    doubleQuote.StyleType = stBracket;
    doubleQuote.BracketStart = doubleQuote.BracketEnd = '"';
    TElementStyle none;
    // This element keeps the symbols element at position 5 (code 9, 'y'). Code 8 appears in no
    // expected string.
    none.StyleType = stBracket;  // code 0: no bracket
    TElementStyle symbols;
    symbols.StyleType = stSymbol;
    // '.' is not in the set, so "12.5e3" stays one number.
    symbols.Symbols = ";=()+";
    style.AllStyles = {words, more, quote, doubleQuote, none, symbols};
    return style;
}

std::string Letters(const std::string& styles) {
    const std::string letters = ".cnukKsd?y";
    std::string out;
    // at() throws for a code of 10 or more, so a stray code fails the test instead of reading past
    // the table.
    for (char style : styles) out.push_back(letters.at(static_cast<unsigned char>(style)));
    return out;
}

// inComment says whether the line starts inside a block comment carried over from the line before.
// endsInComment is the expected return value: whether a block comment is still open at the end of
// the line.
struct TLineCase {
    const char* name;
    std::string line;
    bool inComment;
    std::string expected;
    bool endsInComment;
};
// A failing case is reported by its name, not by its bytes.
void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.name; }

class LexerRulesTest : public testing::TestWithParam<TLineCase> {
protected:
    TMemoLexerRules rules_{SmallStyle()};
};

TEST_P(LexerRulesTest, StylesEachByte) {
    const TLineCase& c = GetParam();
    // Every byte starts at 0, the plain code, so any byte that StyleLine leaves alone shows as
    // '.'.
    std::string styles(c.line.size(), '\0');
    EXPECT_EQ(rules_.StyleLine(c.line, c.inComment, styles.data()), c.endsInComment);
    EXPECT_EQ(Letters(styles), c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LexerRulesTest,
    testing::Values(
        TLineCase{"KeywordsIgnoreCaseAndNeedWholeWords", "begin End endx xend", false, "kkkkk.kkk..........", false},
        TLineCase{"EarlierGroupKeepsAWord", "other end", false, "KKKKK.kkk", false},
        TLineCase{"KeywordOfSymbolsAndOfTwoWords", ":) xml version=1", false, "KK.kkkkkkkkkkkyn", false},
        TLineCase{"Numbers", "x=$1F+12.5e3+7", false, ".ynnnynnnnnnyn", false},
        TLineCase{"DigitsInsideAWordAreNoNumber", "abc1 1abc", false, ".....n...", false},
        TLineCase{"LineComment", "a; // end {", false, ".y.cccccccc", false},
        TLineCase{"CommentOpensAndCarries", "a { begin", false, "..ccccccc", true},
        TLineCase{"CarriedCommentCloses", "end } end", true, "ccccc.kkk", false},
        TLineCase{"CarriedCommentGoesOn", "end begin", true, "ccccccccc", true},
        TLineCase{"CommentWithinALine", "{x}end", false, "ccckkk", false},
        TLineCase{"BracketSpans", "'it' \"s\" 'open", false, "ssss.ddd.sssss", false},
        TLineCase{"CommentOpenerInsideAString", "'{' end", false, "sss.kkk", false},
        TLineCase{"WebAddressOverTokens", "(see http://x.org/a?b=1).", false, "y....uuuuuuuuuuuuuuuuuuy.", false},
        TLineCase{"WebAddressInAComment", "// www.x.org", false, "cccuuuuuuuuu", false},
        TLineCase{"PrefixAloneIsNoAddress", "http:// x", false, ".....cccc", false}),
    [](const testing::TestParamInfo<TLineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fif
