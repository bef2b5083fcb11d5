#include "search/MyThread.h"

#include "platform/code_page.h"
#include "recording_host.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pthread.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fif {
namespace {

using testing_support::ListInReaddirOrder;
using testing_support::RecordingHost;
using testing_support::TempTree;
using namespace std::string_literals;

class SearchTest : public testing::Test {
protected:
    // Runs one search to its end with the window's 1 ms pause left out.
    void Search(const std::string& mask, const std::string& text) {
        TMyThread::Options options;
        options.pauseAfterFile = std::chrono::milliseconds(0);
        worker = new TMyThread(host, mask, text, host.Completion(), options);
        host.RunUntilFinished();
        EXPECT_FALSE(host.RanAway()) << "the search went on past every tree of these tests";
    }
    void SetRoot(const std::string& root) { host.root = codepage::ToWide(root); }
    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        for (const auto& [name, folder] : host.rows) paths.push_back(folder + name);
        return paths;
    }

    TempTree tree;
    RecordingHost host;
    std::atomic<TMyThread*> worker{nullptr};  // freed by itself after "done"
};

TEST_F(SearchTest, NoCandidatesResetsAndCompletesWithoutProgressSetUp) {
    tree.File("a.txt", "needle");
    SetRoot(tree.Root());
    Search("*.pas", "needle");
    EXPECT_EQ(host.transcript, "root\npos 0\ndone\n");
    EXPECT_EQ(host.completions, 1);
}

TEST_F(SearchTest, OneCandidateHasMinAndMaxZero) {
    tree.File("a.pas", "x\nneedle\n");
    SetRoot(tree.Root());
    Search("*.pas", "NEEDLE");
    EXPECT_EQ(host.transcript, "root\nmin 0\nmax 0\npos 0\nhit " + tree.Root() + "/a.pas\npos 0\npos 0\ndone\n");
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].first, "a.pas");
    EXPECT_EQ(host.rows[0].second, tree.Root() + "/");
}

TEST_F(SearchTest, StepsFollowTheCandidatesAndHitsComeRightAfterTheirFile) {
    tree.File("1.pas", "begin\nbegin\nBegin");  // several matching lines, one row
    tree.File("2.pas", "end");
    tree.File("3.pas", "xx BEGIN xx");
    tree.File("4.pas", "end\0begin"s);         // after the first NUL nothing counts
    SetRoot(tree.Root());
    Search("*.pas", "begin");

    std::string expected = "root\nmin 0\nmax 3\npos 0\n";
    const auto order = ListInReaddirOrder(tree.Root());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == "1.pas" || order[i] == "3.pas") expected += "hit " + tree.Path(order[i]) + "\n";
        expected += "pos " + std::to_string(i) + "\n";
    }
    expected += "pos 0\ndone\n";
    EXPECT_EQ(host.transcript, expected);
}

TEST_F(SearchTest, EmptySearchTextFindsNothingButStepsEveryCandidate) {
    tree.File("a.pas", "anything");
    tree.File("b.pas", "");
    SetRoot(tree.Root());
    Search("*.pas", "");
    EXPECT_EQ(host.transcript, "root\nmin 0\nmax 1\npos 0\npos 0\npos 1\npos 0\ndone\n");
}

TEST_F(SearchTest, WalksDepthFirstInListingOrder) {
    for (const char* path : {"a.pas", "b/c.pas", "b/d/e.pas", "b/f.pas", "g/h.pas", "i.pas"}) tree.File(path, "x");
    SetRoot(tree.Root());
    Search("*.pas", "x");

    std::vector<std::string> expected;
    std::function<void(const std::string&)> walk = [&](const std::string& folder) {
        for (const auto& name : ListInReaddirOrder(folder)) {
            if (std::filesystem::is_directory(folder + name))
                walk(folder + name + "/");
            else
                expected.push_back(folder + name);
        }
    };
    walk(tree.Root() + "/");
    EXPECT_EQ(FoundPaths(), expected);
}

TEST_F(SearchTest, SwitchOffKeepsToTheRootsOwnFiles) {
    tree.File("top.pas", "x");
    tree.File("sub/deep.pas", "x");
    SetRoot(tree.Root());
    host.subDirectory = [] { return false; };
    Search("*.pas", "x");
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("top.pas")});
}

TEST_F(SearchTest, SwitchTurnedOnDuringTheWalkTakesEffectAtTheNextSubFolder) {
    tree.File("one/a.pas", "x");
    tree.File("two/b.pas", "x");
    SetRoot(tree.Root());
    std::atomic<int> calls{0};
    host.subDirectory = [&] { return calls++ > 0; };  // off for the first folder met only
    Search("*.pas", "x");
    const auto order = ListInReaddirOrder(tree.Root());
    const std::string second = order[1] == "one" ? "one/a.pas" : "two/b.pas";
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path(second)});
}

// The walk asks the switch at every sub-folder it meets and writes "switch" into the
// transcript each time, so the transcript shows how far the walk went: one folder of three,
// since the stop comes at the first question.
TEST_F(SearchTest, StopDuringTheWalkEndsTheWalkAndScansNothing) {
    tree.File("a.pas", "x");
    tree.File("sub1/b.pas", "x");
    tree.File("sub2/c.pas", "x");
    tree.File("sub3/d.pas", "x");
    tree.File("z.pas", "x");
    SetRoot(tree.Root());
    host.subDirectory = [&] {
        // On the worker, while the test thread only waits for its calls: one writer at a time.
        host.Log("switch");
        while (!worker.load()) std::this_thread::yield();
        worker.load()->Terminate();
        return true;
    };
    Search("*.pas", "x");
    EXPECT_EQ(host.transcript, "root\nswitch\npos 0\ndone\n");
    EXPECT_TRUE(host.rows.empty());
}

TEST_F(SearchTest, WorkerThreadIsNamedForProfilers) {
    tree.File("sub/a.pas", "x");
    SetRoot(tree.Root());
    std::string name;
    host.subDirectory = [&] {  // runs on the worker thread
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
        return true;
    };
    Search("*.pas", "x");
    EXPECT_EQ(name, "fif-search");
}

TEST_F(SearchTest, StopDuringTheScanFinishesTheCurrentFileWithoutItsStep) {
    tree.File("a.pas", "x");
    tree.File("b.pas", "x");
    tree.File("c.pas", "x");
    SetRoot(tree.Root());
    host.onAppend = [&] { worker.load()->Terminate(); };
    Search("*.pas", "x");
    const std::string first = ListInReaddirOrder(tree.Root())[0];
    EXPECT_EQ(host.transcript, "root\nmin 0\nmax 2\npos 0\nhit " + tree.Path(first) + "\npos 0\ndone\n");
}

TEST_F(SearchTest, FailureInANotificationEndsTheSearchButStillCompletes) {
    tree.File("a.pas", "x");
    tree.File("b.pas", "x");
    SetRoot(tree.Root());
    host.onAppend = [] { throw std::runtime_error("view failed"); };
    Search("*.pas", "x");
    EXPECT_EQ(host.transcript, "root\nmin 0\nmax 1\npos 0\ndone\n");
    EXPECT_EQ(host.completions, 1);
}

// A file that vanished after the walk yields no row; the others are still searched.
TEST_F(SearchTest, UnreadableCandidateIsPassedOverAndTheScanGoesOn) {
    tree.File("a.pas", "x");
    tree.File("b.pas", "x");
    tree.File("c.pas", "x");
    SetRoot(tree.Root());
    const std::string first = ListInReaddirOrder(tree.Root())[0];
    bool removed = false;
    host.onPosition = [&](double) {
        if (!removed) std::filesystem::remove(tree.Path(first));  // right after the walk
        removed = true;
    };
    Search("*.pas", "x");
    EXPECT_EQ(host.rows.size(), 2u);
    EXPECT_NE(host.transcript.find("pos 2\npos 0\ndone\n"), std::string::npos) << host.transcript;
}

TEST_F(SearchTest, OnlyRegularFilesAreCandidates) {
    tree.File("plain.txt", "x");
    ASSERT_EQ(::mkfifo(tree.Path("pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink(tree.Path("plain.txt"), tree.Path("link.txt"));
    std::filesystem::create_symlink(tree.Path("missing"), tree.Path("dangling.txt"));
    SetRoot(tree.Root());
    Search("*.txt", "x");
    auto found = FoundPaths();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{tree.Path("link.txt"), tree.Path("plain.txt")}));
    EXPECT_NE(host.transcript.find("max 1\n"), std::string::npos) << host.transcript;
}

TEST_F(SearchTest, LinkBackToAnAncestorIsNotEnteredAgain) {
    tree.File("a/b/c.pas", "x");
    std::filesystem::create_directory_symlink(tree.Path("a"), tree.Path("a/b/loop"));
    std::filesystem::create_directory_symlink(tree.Root(), tree.Path("a/root"));
    SetRoot(tree.Root());
    Search("*.pas", "x");
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("a/b/c.pas")});
}

TEST_F(SearchTest, LinkToAnotherFolderIsWalked) {
    TempTree elsewhere;
    elsewhere.File("far.pas", "x");
    std::filesystem::create_directory_symlink(elsewhere.Root(), tree.Path("away"));
    SetRoot(tree.Root());
    Search("*.pas", "x");
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("away/far.pas")});
}

TEST_F(SearchTest, EmptyRootWalksNothing) {
    SetRoot("");
    Search("*.*", "x");
    EXPECT_EQ(host.transcript, "root\npos 0\ndone\n");
}

TEST_F(SearchTest, RootEndingInSlashGetsNoSecondSlash) {
    tree.File("a.pas", "x");
    SetRoot(tree.Root() + "/");
    Search("*.pas", "x");
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].second, tree.Root() + "/");
}

TEST_F(SearchTest, RootThatDoesNotExistYieldsNoCandidates) {
    SetRoot(tree.Path("nowhere"));
    Search("*.*", "x");
    EXPECT_EQ(host.transcript, "root\npos 0\ndone\n");
}

TEST_F(SearchTest, FolderNameThatIsNotUtf8IsPassedThrough) {
    const std::string odd = "caf\xE9";  // Latin-1, not valid UTF-8
    tree.File(odd + "/a.pas", "x");
    SetRoot(tree.Path(odd));
    Search("*.pas", "x");
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].second, tree.Path(odd) + "/");
}

// Large files are read in chunks; a match across a chunk boundary still counts, and a NUL
// in an earlier chunk still ends the content.
TEST_F(SearchTest, LargeFilesAreSearchedInChunksWithExactLineRules) {
    const std::size_t chunk = 4 << 20;
    std::string across(chunk - 3, 'a');
    across += "needle\n";
    tree.File("across.pas", across);
    std::string afterNul(100, 'a');
    afterNul += '\0';
    afterNul += std::string(chunk, 'b') + "needle";
    tree.File("afternul.pas", afterNul);
    std::string crlf(chunk - 1, 'a');
    crlf += "\r\nneedle";
    tree.File("crlf.pas", crlf);
    SetRoot(tree.Root());
    Search("*.pas", "needle");
    auto found = FoundPaths();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{tree.Path("across.pas"), tree.Path("crlf.pas")}));
}

TEST_F(SearchTest, MaskAndTextTakeTheirSpacesAsTyped) {
    tree.File("a.pas", "ab");
    tree.File("b.pas", "a b");
    SetRoot(tree.Root());
    Search("*.pas", " b");
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("b.pas")});
}

// Korean files saved on Windows are in code page 949; the same comment in a UTF-8 file
// and in a CP949 file is found in both, and CP949 bytes count only at a character start.
class KoreanSearchTest : public SearchTest {
protected:
    void SetUp() override {
        tree.File("utf8.pas", "{ 한글 주석 }\nbegin\n");
        tree.File("cp949.pas", "{ \xC7\xD1\xB1\xDB \xC1\xD6\xBC\xAE }\r\nbegin\r\n");  // { 한글 주석 }
        tree.File("mixed_utf8.pas", "x := 1; // 한글BEGIN\n");
        tree.File("mixed_cp949.pas", "x := 1; // \xC7\xD1\xB1\xDB" "BEGIN\n");           // 한글BEGIN
        tree.File("split_cp949.pas", "\xC7\xD1\n\xB1\xDB\n");                           // 한 / 글
        tree.File("split_utf8.pas", "한\r\n글\n");
        tree.File("trail_cp949.pas", "\xC7\xD1\xB1\xDB\n");  // 한글: 畸 (D1 B1) lies across its characters
        tree.File("gi_cp949.pas", "\xD1\xB1\xC7\xD1\n");       // 畸한 (畸 alone, D1 B1, would be UTF-8: ѱ)
        tree.File("emoji_utf8.pas", "한😀\n");
        tree.File("emoji_cp949.pas", "\xC7\xD1?\n");            // 한? as a CP949 editor saves it
        SetRoot(tree.Root());
    }
    std::vector<std::string> FoundNames() const {
        std::vector<std::string> names;
        for (const auto& [name, folder] : host.rows) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Not the split_ files: a text across a line end is never found.
TEST_F(KoreanSearchTest, WordIsFoundInUtf8AndInCp949Files) {
    Search("*.pas", "한글");
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"cp949.pas", "mixed_cp949.pas", "mixed_utf8.pas",
                                                      "trail_cp949.pas", "utf8.pas"}));
}

TEST_F(KoreanSearchTest, AsciiPartOfAKoreanTextIgnoresCaseInBothEncodings) {
    Search("*.pas", "한글Begin");
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"mixed_cp949.pas", "mixed_utf8.pas"}));
}

TEST_F(KoreanSearchTest, Cp949BytesBeginningOnASecondByteAreNotFound) {
    Search("*.pas", "畸");
    EXPECT_EQ(FoundNames(), std::vector<std::string>{"gi_cp949.pas"});
}

TEST_F(KoreanSearchTest, TextWithACharacterCp949LacksSearchesUtf8Only) {
    Search("*.pas", "한😀");
    EXPECT_EQ(FoundNames(), std::vector<std::string>{"emoji_utf8.pas"});
}

TEST_F(KoreanSearchTest, Cp949FileKeepsTheTranscriptOfAnyHit) {
    tree.File("only/cp949.pas", "\xC1\xD6\xBC\xAE\n");  // 주석
    SetRoot(tree.Path("only"));
    Search("*.pas", "주석");
    EXPECT_EQ(host.transcript,
              "root\nmin 0\nmax 0\npos 0\nhit " + tree.Path("only/cp949.pas") + "\npos 0\npos 0\ndone\n");
}

// A CP949 character cut between two reads of a large file is still read as one.
TEST_F(KoreanSearchTest, LargeCp949FileNeverMatchesOnASecondByteCutBetweenReads) {
    const std::size_t chunk = 4 << 20;
    std::string across(chunk - 1, 'a');
    across += "\xC7\xD1\xB1\xDB\n";  // 한글, its first byte the last of the first read
    tree.File("big/across.pas", across);
    std::string cut(chunk - 2, 'a');
    cut += "\xC7\xD1\xB1\xDB\n";     // 한글 again; 畸 (D1 B1) would begin on the last byte
    tree.File("big/cut.pas", cut);
    SetRoot(tree.Path("big"));
    Search("*.pas", "畸");
    EXPECT_TRUE(FoundNames().empty());
}

TEST_F(KoreanSearchTest, LargeCp949FileFindsAWordCutBetweenReads) {
    const std::size_t chunk = 4 << 20;
    std::string across(chunk - 1, 'a');
    across += "\xC7\xD1\xB1\xDB\n";  // 한글, its first byte the last of the first read
    tree.File("big/across.pas", across);
    SetRoot(tree.Path("big"));
    Search("*.pas", "한글");
    EXPECT_EQ(FoundNames(), std::vector<std::string>{"across.pas"});
}

// Each line is searched in its own encoding, UTF-8 when it is valid UTF-8 and CP949
// otherwise, so the bytes of one form that lie inside the characters of the other are no
// hit, and a file that mixes the two is found by each form on its own lines.
struct LineEncodingCase {
    const char* name;
    const char* text;
    std::vector<std::string> found;
};
void PrintTo(const LineEncodingCase& c, std::ostream* out) { *out << c.name; }

class LineEncodingSearchTest : public SearchTest, public testing::WithParamInterface<LineEncodingCase> {
protected:
    void SetUp() override {
        tree.File("geop.pas", "겊곪\n");                 // UTF-8: EA B1 8A EA B3 AA, 나 (B3 AA) at a CP949 start
        tree.File("gobeul.pas", "\xB0\xED\x95\x9C\n");   // 고븳 in CP949: 한 in UTF-8 (ED 95 9C) across it
        tree.File("mixed.pas", "\xB3\xAA\xB6\xF3\r\n// 한글\n");  // 나라 in CP949, then a UTF-8 line
        tree.File("crossed.pas", "\xB3\xAA 한글\n");     // one line: 나 in CP949, 한글 in UTF-8
        tree.File("no_end.pas", "x\r\n// 주석");         // known valid only when the file ends
        SetRoot(tree.Root());
    }
};

TEST_P(LineEncodingSearchTest, EachLineIsSearchedInItsOwnEncoding) {
    Search("*.pas", GetParam().text);
    std::vector<std::string> names;
    for (const auto& [name, folder] : host.rows) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEncodingSearchTest,
    testing::Values(LineEncodingCase{"Cp949FormInsideUtf8", "나", {"crossed.pas", "mixed.pas"}},
                    LineEncodingCase{"Utf8FormAcrossCp949", "한", {"mixed.pas"}},
                    LineEncodingCase{"Utf8LineOfAMixedFile", "한글", {"mixed.pas"}},
                    LineEncodingCase{"Cp949LineOfAMixedFile", "나라", {"mixed.pas"}},
                    LineEncodingCase{"Utf8FileFindsWhatItHolds", "곪", {"geop.pas"}},
                    LineEncodingCase{"Cp949FileFindsWhatItHolds", "고븳", {"gobeul.pas"}},
                    LineEncodingCase{"LastLineWithoutLineEnd", "주석", {"no_end.pas"}}),
    [](const testing::TestParamInfo<LineEncodingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fif
