#pragma once

#include <dirent.h>
#include <string>
#include <vector>

namespace fif {

// One entry of a folder's listing: its name and its kind as the listing tells it (a DT_*
// value of <dirent.h>; DT_UNKNOWN where the file system does not say).
struct FolderEntry {
    std::string name;
    unsigned char type;
};

// A folder opened for listing. Sub-folders and entries are reached relative to it, so a
// deep folder costs one path step, not its whole path, and paths longer than PATH_MAX
// would still resolve.
class OpenFolder {
public:
    OpenFolder() = default;
    // Opens the folder `name` inside the folder open at `parentFd`; with AT_FDCWD, `name`
    // is a path. Links are followed. Ok() tells whether it worked, Error() why not.
    OpenFolder(int parentFd, const std::string& name);
    ~OpenFolder() { Close(); }
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool Ok() const { return fd_ >= 0; }
    int Error() const { return error_; }
    int Fd() const { return fd_; }

    // Appends the folder's entries to `entries`, in listing order, leaving out "." and
    // "..". Call once. A listing that fails part-way keeps the entries read until then;
    // returns false when it could not be read at all.
    bool ReadEntries(std::vector<FolderEntry>& entries);

    // Gives the descriptor back; Ok() is false from then on.
    void Close();

private:
    int fd_ = -1;
    int error_ = 0;
    DIR* listing_ = nullptr;  // reads through fd_ once the entries are asked for
};

// True when the file or folder open at `fd` lies on one of the kernel's pseudo file
// systems (proc, sysfs, debugfs, tracefs, securityfs, configfs, cgroup): their files are
// views of the kernel's state, and reading some of them changes it (reading /proc/kmsg
// takes the messages from the system log).
bool IsKernelPseudoFileSystem(int fd);

}  // namespace fif
