/*
 * Tests the folder helpers against the running system. IsKernelPseudoFileSystem is checked on each
 * mount point in /proc/self/mounts whose type falls in one of two known sets. OpenFolder is
 * checked on a fresh temporary folder for its listing, for opening a child relative to its
 * descriptor, and for giving that descriptor up on Close.
 */
#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace fif {
namespace {

// Every mount point of this machine, told by the type the mount table gives it.
TEST(KernelPseudoFileSystemTest, EveryMountOfAPseudoTypeAndNoOther) {
    const std::set<std::string> pseudo{"proc", "sysfs", "debugfs", "tracefs", "securityfs",
                                       "configfs", "cgroup", "cgroup2"};
    const std::set<std::string> ordinary{"tmpfs", "devtmpfs", "ext4", "ext3", "xfs", "btrfs", "overlay", "devpts"};
    std::ifstream mounts("/proc/self/mounts");
    std::string device, where, type, rest;
    int checked = 0;
    while (mounts >> device >> where >> type && std::getline(mounts, rest)) {
        // A type in neither set is skipped, so each expectation covers only types whose answer is
        // known.
        if (!pseudo.count(type) && !ordinary.count(type)) continue;
        const int fd = ::open(where.c_str(), O_PATH | O_CLOEXEC);  // names with spaces come escaped
        // A mount point this process cannot open is passed over, and the test does not fail.
        if (fd < 0) continue;
        EXPECT_EQ(IsKernelPseudoFileSystem(fd), pseudo.count(type) > 0) << where << " (" << type << ")";
        ::close(fd);
        ++checked;
    }
    // Skipping rather than passing when nothing was opened keeps an empty or unreadable mount
    // table from looking like success.
    if (checked == 0) GTEST_SKIP() << "no mount table";
}

TEST(OpenFolderTest, ListsEveryEntryButDotAndDotDotAndFreesItsDescriptor) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fif-list-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in pattern's own buffer, so the folder is unique and empty apart
    // from what is made below.
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root / "sub");
    ::close(::open((root / ".hidden").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));

    OpenFolder folder(AT_FDCWD, root.string());
    ASSERT_TRUE(folder.Ok());
    FolderEntries entries;
    ASSERT_TRUE(folder.ReadEntries(entries));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        names.emplace_back(entries.NameView(i));
        EXPECT_EQ(std::string(entries.Name(i)), names.back());  // ended by a NUL
    }
    std::sort(names.begin(), names.end());
    // Neither "." nor ".." appears, and a name starting with a dot is listed like any other.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "sub"}));

    OpenFolder sub(folder.Fd(), "sub");  // relative to the folder, after its listing
    EXPECT_TRUE(sub.Ok());
    const int fd = folder.Fd();
    folder.Close();
    EXPECT_FALSE(folder.Ok());
    // F_GETFD on a closed descriptor returns -1, so this shows that Close released the number
    // saved before it.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace fif
