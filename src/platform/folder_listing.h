#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fif {

// A folder's entries as its listing gave them, in order: each a name and a kind as the
// listing tells it (a DT_* value of <dirent.h>; DT_UNKNOWN where the file system does not
// say). The names lie back to back in one buffer, so that reading a folder costs no
// allocation once the buffers have grown to the size of the folders met.
class FolderEntries {
public:
    void Clear() {
        names_.clear();
        entries_.clear();
    }
    void Add(std::string_view name, unsigned char type) {
        entries_.push_back({names_.size(), name.size(), type});
        names_.append(name).push_back('\0');
    }
    std::size_t Size() const { return entries_.size(); }
    // The name, ended by a NUL for the system's calls.
    const char* Name(std::size_t i) const { return names_.data() + entries_[i].offset; }
    std::string_view NameView(std::size_t i) const { return {Name(i), entries_[i].length}; }
    unsigned char Type(std::size_t i) const { return entries_[i].type; }

private:
    struct Entry {
        std::size_t offset, length;
        unsigned char type;
    };
    std::string names_;
    std::vector<Entry> entries_;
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

    // Adds the folder's entries to `entries`, in listing order, leaving out "." and
    // "..". Call once. A listing that fails part-way keeps the entries read until then;
    // returns false when it could not be read at all.
    bool ReadEntries(FolderEntries& entries);

    // Gives the descriptor back; Ok() is false from then on.
    void Close();

private:
    int fd_ = -1;
    int error_ = 0;
};

// The path with every link, "." and ".." resolved; empty when it cannot be resolved (a
// missing part, a link loop, a result over PATH_MAX).
std::string RealPath(const std::string& path);

// True when the file or folder open at `fd` lies on one of the kernel's pseudo file
// systems (proc, sysfs, debugfs, tracefs, securityfs, configfs, cgroup): their files are
// views of the kernel's state, and reading some of them changes it (reading /proc/kmsg
// takes the messages from the system log).
bool IsKernelPseudoFileSystem(int fd);

}  // namespace fif
