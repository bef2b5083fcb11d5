// The walk against trees that once exhausted the machine: links that share folders, trees
// deeper than the descriptor limit, links into the kernel's pseudo file systems.
#include "search/MyThread.h"

#include "platform/code_page.h"
#include "recording_host.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fif {
namespace {

using testing_support::ListInReaddirOrder;
using testing_support::RecordingHost;
using testing_support::TempTree;
namespace fs = std::filesystem;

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

// How many rows one file gives when its folder has another name through a link.
TEST_F(FolderWalkTest, FolderWithAliasesGivesOneRowThroughLinks) {
    TempTree outside;
    outside.File("far.pas", "x");
    fs::create_directory_symlink(outside.Root(), tree.Path("alias1"));
    fs::create_directory_symlink(outside.Root(), tree.Path("alias2"));
    tree.File("src/near.pas", "x");
    fs::create_directory_symlink(tree.Path("src"), tree.Path("near"));
    Search(tree.Root(), "*.pas");

    // Two links to one folder: one row. A link to a plain sub-folder: one row when the
    // sub-folder is listed first; listed after the link, the sub-folder is walked anyway, as
    // every folder reached by plain sub-folders is.
    const auto order = ListInReaddirOrder(tree.Root());
    const bool plainFirst =
        std::find(order.begin(), order.end(), "src") < std::find(order.begin(), order.end(), "near");
    std::vector<std::string> expected{"far.pas", "near.pas"};
    if (!plainFirst) expected.push_back("near.pas");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FoundNames(), expected);
}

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

// A folder tree that stands for a kernel pseudo file system: everything under `pseudo`.
class PseudoFileSystemTest : public FolderWalkTest {
protected:
    PseudoFileSystemTest() {
        pseudo.File("kmsg.txt", "x");
        pseudo.File("sub/status.txt", "x");
        ordinary.File("o.txt", "x");
        fs::create_directory_symlink(ordinary.Root(), pseudo.Path("sub/escape"));
        const std::string prefix = pseudo.Root() + "/";
        isPseudo = [prefix](int fd) {
            const std::string path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string() + "/";
            return path.compare(0, prefix.size(), prefix) == 0;
        };
    }
    TempTree pseudo, ordinary;
};

TEST_F(PseudoFileSystemTest, LinkToAPseudoFolderIsNotEnteredAndLinkToItsFileNotRead) {
    tree.File("a.txt", "x");
    fs::create_directory_symlink(pseudo.Root(), tree.Path("proc"));
    fs::create_directory_symlink(pseudo.Path("sub"), tree.Path("sys"));
    fs::create_symlink(pseudo.Path("kmsg.txt"), tree.Path("kmsg.txt"));
    Search(tree.Root(), "*.*");
    // Entered, the pseudo folder would have led on to o.txt through its link.
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("a.txt")});
}

// Chosen as the root, a pseudo folder is walked but none of its files is a candidate; a
// link out of it to an ordinary folder is followed as any other.
TEST_F(PseudoFileSystemTest, PseudoRootIsWalkedWithoutReadingItsFiles) {
    Search(pseudo.Root(), "*.*");
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{pseudo.Path("sub/escape/o.txt")});
}

TEST_F(PseudoFileSystemTest, PseudoFolderReachedByPlainSubFoldersOfALinkIsNotEntered) {
    TempTree above;  // an ordinary folder that holds the pseudo one as a plain sub-folder
    fs::rename(pseudo.Path("sub"), above.Path("sub"));
    fs::create_directory_symlink(above.Root(), tree.Path("up"));
    const std::string prefix = above.Path("sub") + "/";
    isPseudo = [prefix](int fd) {
        const std::string path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string() + "/";
        return path.compare(0, prefix.size(), prefix) == 0;
    };
    Search(tree.Root(), "*.*");
    EXPECT_TRUE(FoundPaths().empty()) << FoundPaths()[0];
}

}  // namespace
}  // namespace fif
