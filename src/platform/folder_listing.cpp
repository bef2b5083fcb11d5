/*
 * Wraps the Linux calls used to walk folders. OpenFolder owns a directory descriptor opened
 * relative to a parent, ReadEntries lists it with getdents64 into a FolderEntries, and that
 * descriptor then serves as the parent for the next level down. RealPath resolves a path through
 * realpath, and IsKernelPseudoFileSystem tests a descriptor's file system type with fstatfs.
 */
#include "platform/folder_listing.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace fif {

// Retries while a signal interrupts the open. On failure fd_ stays negative and error_ keeps
// errno. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
OpenFolder::OpenFolder(int parentFd, const std::string& name) {
    do {
        fd_ = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) error_ = errno;
}

// The moved-from object is left holding -1, so its destructor closes nothing and the descriptor is
// closed exactly once.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    // Skipping self-assignment keeps Close() from shutting the very descriptor that would then be
    // kept.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

void OpenFolder::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool OpenFolder::ReadEntries(FolderEntries& entries) {
    if (fd_ < 0) return false;
    // The system's own listing call, straight into a buffer: no listing object to allocate
    // and no second descriptor, which a walk over many folders would pay for each one.
    alignas(dirent64) char buffer[32 * 1024];
    bool readAny = false;
    for (;;) {
        // Each call fills the buffer with as many records as fit and continues where the last call
        // stopped; 0 means the end of the folder.
        const ssize_t count = ::getdents64(fd_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error_ = errno;
            return readAny;  // a failure part-way ends the listing as if it were complete
        }
        if (count == 0) return true;
        readAny = true;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // Records vary in size. The offset advances by d_reclen before any entry is skipped,
            // so "." and ".." still move the loop on.
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            entries.Add(name, entry->d_type);
        }
    }
}

std::string RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool IsKernelPseudoFileSystem(int fd) {
    struct statfs info;
    // A descriptor whose file system cannot be queried counts as not pseudo.
    if (::fstatfs(fd, &info) != 0) return false;
    switch (info.f_type) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case SECURITYFS_MAGIC:
        case 0x62656570:  // configfs
        case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

}  // namespace fif
