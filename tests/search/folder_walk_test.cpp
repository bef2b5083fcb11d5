// The walk against trees that once exhausted the machine or listed files twice: links that
// share folders, links listed before the folders they lead to, trees deeper than the
// descriptor limit, the kernel's pseudo file systems, a folder mounted below itself.
#include "search/MyThread.h"

#include "../browser/unprivileged.h"
#include "platform/code_page.h"
#include "platform/folder_listing.h"
#include "recording_host.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fif {
namespace {

using testing_support::ListInReaddirOrder;
using testing_support::RecordingHost;
using testing_support::TempTree;
namespace fs = std::filesystem;
using namespace std::string_literals;

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count - 1;  // the listing's own
}

class FolderWalkTest : public testing::Test {
protected:
    void Search(const std::string& root, const std::string& mask) {
        host.root = codepage::ToWide(root);
        TMyThread::Options options;
        options.pauseAfterFile = std::chrono::milliseconds(0);
        options.isKernelPseudoFileSystem = isPseudo;
        new TMyThread(host, mask, "x", host.Completion(), options);
        host.RunUntilFinished();
    }
    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        for (const auto& [name, folder] : host.rows) paths.push_back(folder + name);
        return paths;
    }
    std::vector<std::string> FoundNames() const {
        std::vector<std::string> names;
        for (const auto& row : host.rows) names.push_back(row.first);
        std::sort(names.begin(), names.end());
        return names;
    }

    TempTree tree;
    RecordingHost host;
    std::function<bool(int)> isPseudo;  // empty: the real test
};

// 24 folders, each with two links to the next: 2^23 paths, 24 folders.
TEST_F(FolderWalkTest, LinkLatticeWalksEachFolderOnceInsteadOfOncePerPath) {
    TempTree lattice;
    constexpr int kFolders = 24;
    std::vector<std::string> expected;
    for (int i = 0; i < kFolders; ++i) {
        const std::string name = "f" + std::to_string(100 + i) + ".pas";
        lattice.File("d" + std::to_string(i) + "/" + name, "x");
        expected.push_back(name);
        if (i + 1 < kFolders) {
            for (const char* link : {"a", "b"})
                fs::create_directory_symlink(lattice.Path("d" + std::to_string(i + 1)),
                                             lattice.Path("d" + std::to_string(i) + "/" + link));
        }
    }
    fs::create_directory_symlink(lattice.Path("d0"), tree.Path("start"));
    Search(tree.Root(), "*.pas");
    EXPECT_EQ(FoundNames(), expected);
}

// Which files a walk finds, and under which names, where links and the kernel's pseudo file
// systems give folders more than one way in. Each case makes its tree below `tree` (and
// what lies outside the search below `outside`) and returns the paths the walk is to find,
// in the order it is to find them.
class LinkRuleTest : public FolderWalkTest, public testing::WithParamInterface<int> {
public:
    using FolderWalkTest::tree;

    // Makes `folder` and everything below it stand for a kernel pseudo file system, but for
    // `ordinary` and what is below it, when given: an ordinary file system mounted there.
    void FakePseudo(const std::string& folder, const std::string& ordinary = "") {
        isPseudo = [pseudo = folder + "/", ordinary = ordinary.empty() ? "" : ordinary + "/"](int fd) {
            const std::string path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string() + "/";
            const auto below = [&path](const std::string& prefix) {
                return path.compare(0, prefix.size(), prefix) == 0;
            };
            return below(pseudo) && !(!ordinary.empty() && below(ordinary));
        };
    }
    // Makes two entries of the root that its listing yields in this order: the names
    // `first` and `second`, or others like them (see MakeListedInOrder).
    std::pair<std::string, std::string> MakeInOrder(const std::string& first, const std::string& second,
                                                    const testing_support::MakeEntry& make) {
        auto names = testing_support::MakeListedInOrder(tree.Root(), first, second, make);
        EXPECT_FALSE(names.first.empty()) << "no names list " << first << " before " << second;
        return names;
    }

    TempTree outside;
    std::string root = tree.Root();  // where the search starts
};

struct LinkRuleCase {
    const char* name;
    std::function<std::vector<std::string>(LinkRuleTest&)> make;
    bool unprivileged = false;  // walks without root's right to read any folder, so that "locked" is unreadable
};

// Eight folders real_a..real_h with a file each, and a link link_X -> real_X beside each,
// which the listing yields before its folder (`linkFirst`) or after it. The files are found
// once each, under their own names, in the order of their folders in the listing.
std::vector<std::string> EightLinks(LinkRuleTest& test, bool linkFirst) {
    for (const char letter : std::string("abcdefgh")) {
        const std::string real = "real_"s + letter, link = "link_"s + letter;
        test.MakeInOrder(linkFirst ? link : real, linkFirst ? real : link, [&](const auto& names, int one) {
            const std::string& realName = linkFirst ? names.second : names.first;
            const std::string& linkName = linkFirst ? names.first : names.second;
            if (one == (linkFirst ? 0 : 1))
                fs::create_directory_symlink(test.tree.Path(realName), test.tree.Path(linkName));
            else
                test.tree.File(realName + "/in.txt", "x");
        });
    }
    std::vector<std::string> expected;
    for (const std::string& entry : testing_support::ListInReaddirOrder(test.tree.Root()))
        if (entry.rfind("real_", 0) == 0) expected.push_back(test.tree.Path(entry + "/in.txt"));
    return expected;
}

const LinkRuleCase kLinkRuleCases[] = {
    {"EightLinksListedBeforeTheirFolders", [](LinkRuleTest& t) { return EightLinks(t, true); }},
    {"EightLinksListedAfterTheirFolders", [](LinkRuleTest& t) { return EightLinks(t, false); }},
    // The plain walk cannot list "locked" (search only, as mode 0311 allows): the link is
    // the only way to the file.
    {"LinkPastAFolderThatCannotBeListed",
     [](LinkRuleTest& t) {
         t.tree.File("locked/inner/f.txt", "x");
         fs::create_directory_symlink(t.tree.Path("locked/inner"), t.tree.Path("way"));
         fs::permissions(t.tree.Path("locked"), fs::perms(0311));
         return std::vector<std::string>{t.tree.Path("way/f.txt")};
     },
     true},
    // The plain walk does not go where no path fits: here the root's path is long (it is
    // reached through a link) and the folder deep, the link's path short.
    {"LinkToAFolderTooDeepForThePlainWalk",
     [](LinkRuleTest& t) {
         const std::string longName(200, 'n');
         std::string deep;
         for (int level = 0; level < 7; ++level) deep += longName + "/";  // 1,407 bytes
         t.tree.File(deep + "f.txt", "x");
         fs::create_directory_symlink(t.tree.Path(deep), t.tree.Path("short"));
         std::string way;
         for (int level = 0; level < 14; ++level) way += longName + "/";  // 2,814 bytes
         t.outside.Folder(way);
         fs::create_directory_symlink(t.tree.Root(), t.outside.Path(way + "tree"));
         t.root = t.outside.Path(way + "tree");
         EXPECT_GE(t.root.size() + 1 + deep.size(), static_cast<std::size_t>(PATH_MAX));
         return std::vector<std::string>{t.root + "/short/f.txt"};
     }},
    // A folder outside the root reached through a link to it and through one to its
    // sub-folder: each folder is walked once, through the link met first.
    {"LinksToAnOutsideFolderAndItsSubFolderSubFolderFirst",
     [](LinkRuleTest& t) {
         t.outside.File("far.txt", "x");
         t.outside.File("sub/deep.txt", "x");
         const auto [sub, top] = t.MakeInOrder("sub", "top", [&t](const auto& names, int one) {
             if (one == 0)
                 fs::create_directory_symlink(t.outside.Path("sub"), t.tree.Path(names.first));
             else
                 fs::create_directory_symlink(t.outside.Root(), t.tree.Path(names.second));
         });
         return std::vector<std::string>{t.tree.Path(sub + "/deep.txt"), t.tree.Path(top + "/far.txt")};
     }},
    {"LinksToAnOutsideFolderAndItsSubFolderFolderFirst",
     [](LinkRuleTest& t) {
         t.outside.File("far.txt", "x");
         t.outside.File("sub/deep.txt", "x");
         const auto [top, sub] = t.MakeInOrder("top", "sub", [&t](const auto& names, int one) {
             if (one == 0)
                 fs::create_directory_symlink(t.outside.Root(), t.tree.Path(names.first));
             else
                 fs::create_directory_symlink(t.outside.Path("sub"), t.tree.Path(names.second));
         });
         std::vector<std::string> expected{t.tree.Path(top + "/far.txt"), t.tree.Path(top + "/sub/deep.txt")};
         if (!testing_support::ListedBefore(t.outside.Root(), "far.txt", "sub")) std::swap(expected[0], expected[1]);
         return expected;
     }},
    // As /proc/<pid>/task/<pid>/cwd is to a search from "/": the pseudo folder is not
    // listed, so the link to the working folder inside it is never met, nor one out of it.
    {"WorkingFolderLinkInsideAPseudoFolder",
     [](LinkRuleTest& t) {
         t.outside.File("o.txt", "x");
         const auto [proc, work] = t.MakeInOrder("proc", "work", [&t](const auto& names, int one) {
             if (one == 1) return t.tree.File(names.second + "/w.txt", "x");
             t.tree.File(names.first + "/status.txt", "x");
             t.tree.Folder(names.first + "/1/task/1");
             fs::create_directory_symlink(t.tree.Path(names.second), t.tree.Path(names.first + "/1/task/1/cwd"));
             fs::create_directory_symlink(t.outside.Root(), t.tree.Path(names.first + "/1/root"));
         });
         t.FakePseudo(t.tree.Path(proc));
         return std::vector<std::string>{t.tree.Path(work + "/w.txt")};
     }},
    // Links into a pseudo folder: to the folder, to a sub-folder of it, to a file in it.
    {"LinksIntoAPseudoFolder",
     [](LinkRuleTest& t) {
         t.tree.File("a.txt", "x");
         t.outside.File("pseudo/kmsg.txt", "x");
         t.outside.Folder("pseudo/sub");
         t.outside.File("ordinary/o.txt", "x");
         fs::create_directory_symlink(t.outside.Path("ordinary"), t.outside.Path("pseudo/sub/escape"));
         fs::create_directory_symlink(t.outside.Path("pseudo"), t.tree.Path("proc"));
         fs::create_directory_symlink(t.outside.Path("pseudo/sub"), t.tree.Path("sys"));
         fs::create_symlink(t.outside.Path("pseudo/kmsg.txt"), t.tree.Path("kmsg.txt"));
         t.FakePseudo(t.outside.Path("pseudo"));
         return std::vector<std::string>{t.tree.Path("a.txt")};
     }},
    // A pseudo folder met as a plain sub-folder of a folder reached through a link.
    {"PseudoFolderBelowALink",
     [](LinkRuleTest& t) {
         t.outside.File("above/sub/status.txt", "x");
         t.outside.File("ordinary/o.txt", "x");
         fs::create_directory_symlink(t.outside.Path("ordinary"), t.outside.Path("above/sub/escape"));
         fs::create_directory_symlink(t.outside.Path("above"), t.tree.Path("up"));
         t.FakePseudo(t.outside.Path("above/sub"));
         return std::vector<std::string>{};
     }},
    // An ordinary file system mounted inside a pseudo one (binfmt_misc in /proc): the plain
    // walk does not go there, a link does.
    {"LinkPastAPseudoFolder",
     [](LinkRuleTest& t) {
         t.tree.File("proc/sys/fs/binfmt/f.txt", "x");
         fs::create_directory_symlink(t.tree.Path("proc/sys/fs/binfmt"), t.tree.Path("binfmt"));
         t.FakePseudo(t.tree.Path("proc"), t.tree.Path("proc/sys/fs/binfmt"));
         return std::vector<std::string>{t.tree.Path("binfmt/f.txt")};
     }},
    // Chosen as the root, a pseudo folder yields nothing, not even through a link out of it.
    {"PseudoRoot",
     [](LinkRuleTest& t) {
         t.tree.File("kmsg.txt", "x");
         t.outside.File("o.txt", "x");
         fs::create_directory_symlink(t.outside.Root(), t.tree.Path("escape"));
         t.FakePseudo(t.tree.Root());
         return std::vector<std::string>{};
     }},
};

TEST_P(LinkRuleTest, EachFileOnceUnderItsOwnNameWhereThePlainWalkReachesIt) {
    const LinkRuleCase& test = kLinkRuleCases[GetParam()];
    const std::vector<std::string> expected = test.make(*this);
    if (test.unprivileged) {
        const testing_support::WithoutReadingAnyFolder unprivileged;  // the worker starts without the right
        if (OpenFolder(AT_FDCWD, tree.Path("locked")).Ok()) GTEST_SKIP() << "cannot give up reading any folder";
        Search(root, "*.txt");
    } else {
        Search(root, "*.txt");
    }
    EXPECT_EQ(FoundPaths(), expected);
    EXPECT_FALSE(host.RanAway());
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkRuleTest, testing::Range(0, static_cast<int>(std::size(kLinkRuleCases))),
                         [](const testing::TestParamInfo<int>& info) { return kLinkRuleCases[info.param].name; });

// Under /proc every process's "root" links to "/": only ancestors were checked, so each
// link walked the whole tree once more.
TEST_F(FolderWalkTest, ManyLinksToOneFolderWalkItOnce) {
    TempTree outside;
    outside.File("big/a.pas", "x");
    outside.File("big/sub/b.pas", "x");
    for (int pid = 0; pid < 50; ++pid) {
        tree.Folder(std::to_string(pid));
        fs::create_directory_symlink(outside.Path("big"), tree.Path(std::to_string(pid) + "/root"));
    }
    Search(tree.Root(), "*.pas");
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"a.pas", "b.pas"}));
}

// A chain of `depth` folders named kName below `root`, every tenth and the last holding f.pas,
// and at level `linkAt` a link "out" to `linkTarget`. Made and removed relative to each folder, one
// descriptor at a time, so that neither needs long paths nor many descriptors.
class FolderChain {
public:
    static constexpr const char* kName = "a-folder-of-a-deep-tree";  // 23 bytes, 24 with its "/"

    FolderChain(const std::string& root, int depth, int linkAt, const std::string& linkTarget)
        : root_(root), depth_(depth), linkAt_(linkAt) {
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::string path = root + "/";
        for (int level = 0; level < depth && fd >= 0; ++level) {
            ::mkdirat(fd, kName, 0700);
            const int sub = ::openat(fd, kName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = sub;
            path += kName;
            path += '/';
            if (level % 10 == 0 || level == depth - 1) {
                const int file = ::openat(fd, "f.pas", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                if (file >= 0 && ::write(file, "x", 1) == 1) files.push_back(path + "f.pas");
                if (file >= 0) ::close(file);
            }
            if (level == linkAt) {
                ::symlinkat(linkTarget.c_str(), fd, "out");
                files.push_back(path + "out/far.pas");
            }
        }
        if (fd >= 0) ::close(fd);
        std::sort(files.begin(), files.end());
    }
    ~FolderChain() {
        int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < depth_ && fd >= 0; ++level) {
            const int sub = ::openat(fd, kName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = sub;
        }
        for (int level = depth_ - 1; level >= 0 && fd >= 0; --level) {
            ::unlinkat(fd, "f.pas", 0);
            if (level == linkAt_) ::unlinkat(fd, "out", 0);
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = parent;
            if (fd >= 0) ::unlinkat(fd, kName, AT_REMOVEDIR);
        }
        if (fd >= 0) ::close(fd);
    }

    std::vector<std::string> files;  // sorted

private:
    std::string root_;
    int depth_, linkAt_;
};

// Runs the search in a child process whose descriptor limit, soft and hard, is `limit`,
// over a chain of folders `depth` deep. The child exits 0 when it found every file and
// left no descriptor open.
void ExpectEveryFileFoundUnderDescriptorLimit(const TempTree& tree, int depth, rlim_t limit) {
    TempTree outside;
    outside.File("far.pas", "x");
    const FolderChain chain(tree.Root(), depth, depth / 2, outside.Root());
    ASSERT_GT(chain.files.size(), static_cast<std::size_t>(depth / 10));
    ASSERT_LT(chain.files.back().size(), static_cast<std::size_t>(PATH_MAX));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const struct rlimit rlimit{limit, limit};
        if (::setrlimit(RLIMIT_NOFILE, &rlimit) != 0) ::_exit(3);
        const int before = OpenDescriptors();
        RecordingHost host;
        host.root = codepage::ToWide(tree.Root());
        TMyThread::Options options;
        options.pauseAfterFile = std::chrono::milliseconds(0);
        new TMyThread(host, "*.pas", "x", host.Completion(), options);
        host.RunUntilFinished();
        std::vector<std::string> found;
        for (const auto& [name, folder] : host.rows) found.push_back(folder + name);
        std::sort(found.begin(), found.end());
        if (found != chain.files) {
            std::fprintf(stderr, "found %zu of %zu files\n", found.size(), chain.files.size());
            ::_exit(1);
        }
        ::_exit(OpenDescriptors() == before ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: files missed, 2: descriptors left open, 3: no limit set";
}

// Paths of about 4,000 bytes, within PATH_MAX, 165 folders deep: far more levels than
// descriptors.
TEST_F(FolderWalkTest, DeepTreeUnderLowDescriptorLimitMissesNoFile) {
    ExpectEveryFileFoundUnderDescriptorLimit(tree, 165, 64);
}

// So few descriptors that even the folders near the root cannot keep theirs.
TEST_F(FolderWalkTest, DescriptorsRunningOutMidWalkMissesNoFile) {
    ExpectEveryFileFoundUnderDescriptorLimit(tree, 40, static_cast<rlim_t>(OpenDescriptors() + 6));
}

// A folder bind-mounted below itself is a loop that no link shows: only the guard against
// entering a folder the walk is inside already stops it. Such a test runs again in a
// process started by `unshare -Urm`, with a user and mount namespace of its own, in which
// root may bind-mount and whose mounts end with it; that run makes the tree, mounts and
// searches. (The system call itself refuses a process with threads, as any process under
// ThreadSanitizer is.)
class BindMountTest : public FolderWalkTest {
protected:
    static constexpr const char* kInside = "FIF_TEST_IN_OWN_MOUNT_NAMESPACE";

    static bool InOwnNamespace() { return std::getenv(kInside) != nullptr; }

    // Runs the current test again in a namespace of its own, and expects it to pass there.
    static void RunInOwnNamespace() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = "--gtest_filter="s + test->test_suite_name() + "." + test->name();
        if (Run({"unshare", "-Urm", "true"}) != 0) GTEST_SKIP() << "no user and mount namespace here (unshare -Urm)";
        EXPECT_EQ(Run({"unshare", "-Urm", fs::read_symlink("/proc/self/exe").string(), filter}), 0)
            << "the test failed in its namespace (its output is above)";
    }

    // A bind mount of `from` onto `onto` for the life of the object.
    struct BindMount {
        BindMount(const std::string& from, const std::string& onto) : onto(onto) {
            ok = ::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0;
            EXPECT_TRUE(ok) << "mount " << onto << ": " << std::strerror(errno);
        }
        ~BindMount() {
            if (ok) ::umount2(onto.c_str(), MNT_DETACH);
        }
        std::string onto;
        bool ok = false;
    };

    std::vector<std::string> FoundPathsSorted() const {
        std::vector<std::string> found = FoundPaths();
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    // Runs `command` (found on the PATH) with kInside set; returns its exit status, or -1.
    static int Run(const std::vector<std::string>& command) {
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            std::vector<char*> argv;
            for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::setenv(kInside, "1", 1);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
};

TEST_F(BindMountTest, FolderMountedBelowItselfIsWalkedOnce) {
    if (!InOwnNamespace()) return RunInOwnNamespace();
    tree.File("top.txt", "x");
    tree.File("a/mid.txt", "x");
    tree.File("a/b/deep.txt", "x");
    tree.Folder("a/loop");
    const BindMount loop(tree.Root(), tree.Path("a/loop"));
    ASSERT_TRUE(loop.ok);
    Search(tree.Root(), "*.txt");
    EXPECT_EQ(FoundPathsSorted(),
              (std::vector<std::string>{tree.Path("a/b/deep.txt"), tree.Path("a/mid.txt"), tree.Path("top.txt")}));
    EXPECT_FALSE(host.RanAway());
}

// The folder walked through a link is mounted as a plain sub-folder too, listed after the
// link: it is not walked a second time.
TEST_F(BindMountTest, PlainFolderWalkedThroughALinkAlreadyIsNotWalkedAgain) {
    if (!InOwnNamespace()) return RunInOwnNamespace();
    TempTree outside;
    outside.File("far.txt", "x");
    const auto [way, mounted] =
        testing_support::MakeListedInOrder(tree.Root(), "way", "mounted", [&](const auto& names, int one) {
            if (one == 0)
                fs::create_directory_symlink(outside.Root(), tree.Path(names.first));
            else
                tree.Folder(names.second);
        });
    ASSERT_FALSE(way.empty());
    const BindMount alias(outside.Root(), tree.Path(mounted));
    ASSERT_TRUE(alias.ok);
    Search(tree.Root(), "*.txt");
    EXPECT_EQ(FoundPathsSorted(), std::vector<std::string>{tree.Path(way + "/far.txt")});
}

}  // namespace
}  // namespace fif
