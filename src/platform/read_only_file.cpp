/*
 * Wraps a read-only descriptor opened without blocking, keeping the last errno, the size and type
 * fstat gave at open, and the bytes read so far, which let Read mark the end early.
 */
#include "read_only_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fif {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat info;
    if (::fstat(fd_, &info) == 0) {
        regular_ = S_ISREG(info.st_mode);
        size_ = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

ssize_t ReadOnlyFile::Read(char* buffer, std::size_t size) {
    if (atEnd_) return 0;
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, size);
        if (count >= 0) {
            total_ += static_cast<std::size_t>(count);
            // Example: size_ 100 and a 64-byte buffer give reads of 64 then 36; the 36 is short
            // and brings total_ to 100, so the end is marked without a further read.
            atEnd_ = count == 0 || (size_ > 0 && total_ == size_ && static_cast<std::size_t>(count) < size);
            return count;
        }
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool ReadOnlyFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    total_ = 0;
    atEnd_ = false;
    return true;
}

}  // namespace fif
