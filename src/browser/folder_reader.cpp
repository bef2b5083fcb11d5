/*
 * Lists folders straight from readdir. ReadFolder skips "." and "..", uses each entry's type where
 * it can and calls stat where it must or where sizes and times are wanted. In folder mode it drops
 * files and asks HasSubfolders about each folder. It then sorts with CompareEntries, the same
 * order the browser compares against.
 */
#include "browser/folder_reader.h"

#include "browser/shell_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace fif {
namespace {

// Matches exactly "." and ".."; names such as ".config" or "..x" are kept.
bool IsDotEntry(const char* name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

// Whether the folder holds at least one folder; stops at the first one found.
bool HasSubfolders(int parentFd, const char* name, const std::function<bool()>& canceled) {
    // Opened relative to the already open parent; with AT_FDCWD, as HoldsSubfolder passes, a
    // relative path is read from the working directory.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // On success the DIR owns fd and closedir closes it; on failure it has to be closed here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(dir);
        // A cancel ends the probe with whatever was found so far, normally false.
        if (!entry || (canceled && canceled())) break;
        if (IsDotEntry(entry->d_name)) continue;
        if (entry->d_type == DT_DIR) {
            found = true;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            found = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

bool HoldsSubfolder(const QByteArray& path) { return HasSubfolders(AT_FDCWD, path.constData(), {}); }

int CompareEntries(const TFolderEntry& a, const TFolderEntry& b) {
    if (a.isFolder != b.isFolder) return a.isFolder ? -1 : 1;
    const int byName = a.displayName.compare(b.displayName, Qt::CaseInsensitive);
    if (byName != 0) return byName;
    // Reached only when the display names match ignoring case; the raw bytes then decide, so
    // "A.txt" (0x41) sorts before "a.txt" (0x61).
    return a.name < b.name ? -1 : (b.name < a.name ? 1 : 0);
}

TFolderListing ReadFolder(const QByteArray& path, TFolderReadMode mode, const std::function<bool()>& canceled) {
    TFolderListing listing;
    DIR* dir = ::opendir(path.constData());
    // An unopenable folder returns ok false with no entries.
    if (!dir) return listing;
    listing.ok = true;
    const int fd = ::dirfd(dir);
    const bool everything = mode == TFolderReadMode::Everything;
    while (const dirent* raw = ::readdir(dir)) {
        // A cancel still returns ok true with the entries read so far, sorted.
        if (canceled && canceled()) break;
        if (IsDotEntry(raw->d_name)) continue;
        TFolderEntry entry;
        // The listing's type saves a stat for every entry the tree leaves out; links and file
        // systems that give no type are asked (a link to a folder counts as a folder).
        const bool known = raw->d_type != DT_UNKNOWN && raw->d_type != DT_LNK;
        entry.isFolder = raw->d_type == DT_DIR;
        if (everything || !known) {
            struct stat info;
            // The first stat follows links. If the target is missing, the link itself is stat'ed,
            // so a broken link is listed as a file with the link's own size and time.
            if (::fstatat(fd, raw->d_name, &info, 0) == 0 ||
                ::fstatat(fd, raw->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.isFolder = S_ISDIR(info.st_mode);
                entry.size = entry.isFolder ? 0 : static_cast<std::int64_t>(info.st_size);
                entry.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec);
            }
        }
        // In folder mode files are dropped here, after any stat has settled what a link or untyped
        // entry is.
        if (!everything && !entry.isFolder) continue;
        entry.name = QByteArray(raw->d_name);
        entry.displayName = shellpath::DisplayName(entry.name);
        // The probe receives `canceled` too, so canceling also stops a slow sub-folder probe.
        if (!everything) entry.hasSubfolders = HasSubfolders(fd, raw->d_name, canceled);
        listing.entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // readdir gives no order, so the whole listing is sorted once after reading.
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return CompareEntries(a, b) < 0; });
    return listing;
}

}  // namespace fif
