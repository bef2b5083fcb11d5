#include "platform/folder_listing.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace fif {

OpenFolder::OpenFolder(int parentFd, const std::string& name) {
    do {
        fd_ = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) error_ = errno;
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), listing_(std::exchange(other.listing_, nullptr)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        listing_ = std::exchange(other.listing_, nullptr);
    }
    return *this;
}

void OpenFolder::Close() {
    if (listing_)
        ::closedir(listing_);
    else if (fd_ >= 0)
        ::close(fd_);
    listing_ = nullptr;
    fd_ = -1;
}

bool OpenFolder::ReadEntries(std::vector<FolderEntry>& entries) {
    if (fd_ < 0) return false;
    // The listing takes over the descriptor and reads through it; the descriptor stays
    // usable for reaching the entries until Close(). Reading needs no second descriptor.
    if (!listing_) listing_ = ::fdopendir(fd_);
    if (!listing_) {
        error_ = errno;
        return false;
    }
    while (const dirent* entry = ::readdir(listing_)) {  // stops at the end, or a failure that ends the listing
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        entries.push_back({name, entry->d_type});
    }
    return true;
}

bool IsKernelPseudoFileSystem(int fd) {
    struct statfs info;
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
