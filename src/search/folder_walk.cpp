#include "search/folder_walk.h"

#include "search/file_mask.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fif {
namespace {

// Folders this near the root keep their descriptor while their sub-folders are walked, so
// that those open relative to them; deeper ones give it back once they are read. Enough
// for any ordinary tree, few enough that the walk never crowds out the rest of the program.
constexpr std::size_t kHeldLevels = 16;

bool OutOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

}  // namespace

FolderWalk::FolderWalk(std::string_view mask, Hooks hooks)
    : mask_(mask), maskExtension_(ExtractFileExt(mask_)), hooks_(std::move(hooks)) {}

void FolderWalk::Run(const std::string& root) {
    levels_.clear();
    walkedThroughLinks_.clear();
    root_ = root;
    realRoot_ = RealPath(root);
    OpenFolder folder(AT_FDCWD, root);
    if (folder.Ok()) Walk(root, std::move(folder), /*throughLink=*/false);
}

void FolderWalk::Walk(const std::string& path, OpenFolder folder, bool throughLink) {
    struct stat self;
    if (::fstat(folder.Fd(), &self) != 0) return;
    const FolderId id{static_cast<std::uint64_t>(self.st_dev), static_cast<std::uint64_t>(self.st_ino)};
    // A folder we are inside already: entering it again would never end. Links back up
    // are passed over before they get here (they lead inside the root, or to a folder
    // walked through a link); a folder mounted below itself is stopped here only.
    if (std::any_of(levels_.begin(), levels_.end(), [&](const Level& level) { return level.id == id; })) return;
    // Not even listed: the links in there (/proc/<pid>/cwd, /proc/<pid>/root) lead back
    // into ordinary folders under names that are no file's own.
    if (hooks_.isKernelPseudoFileSystem(folder.Fd())) return;
    // Through links, each folder once: links that share folders would otherwise multiply
    // the walk by the number of paths to them. Folders reached by plain sub-folders only
    // are not recorded, as the plain walk meets each of them once but for a folder mounted
    // below itself, which the guard above stops.
    if (walkedThroughLinks_.count(id) > 0) return;
    if (throughLink) walkedThroughLinks_.insert(id);

    const std::size_t depth = levels_.size();
    if (listings_.size() <= depth) listings_.emplace_back();
    FolderEntries& entries = listings_[depth];
    entries.Clear();
    if (!folder.ReadEntries(entries)) return;
    if (depth >= kHeldLevels) folder.Close();

    levels_.push_back({id, &folder});
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        VisitEntry(path, folder, entries, i, throughLink);
        if (hooks_.stop()) break;
    }
    levels_.pop_back();
}

void FolderWalk::VisitEntry(const std::string& path, OpenFolder& folder, const FolderEntries& entries, std::size_t i,
                            bool throughLink) {
    const char* name = entries.Name(i);
    // Where the entry is for the *at calls: relative to the folder while it is open.
    const std::string wholePath = folder.Ok() ? std::string() : path + name;
    const int at = folder.Ok() ? folder.Fd() : AT_FDCWD;
    const char* where = folder.Ok() ? name : wholePath.c_str();

    unsigned char type = entries.Type(i);
    bool link = type == DT_LNK;
    struct stat info;
    if (type == DT_UNKNOWN) {
        if (::fstatat(at, where, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
        link = S_ISLNK(info.st_mode);
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (link) {
        // A link to a folder is walked, a link to a file is a file; a dangling one is nothing.
        if (::fstatat(at, where, &info, 0) != 0) return;
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
    }

    if (type == DT_DIR) {
        if (!hooks_.subFolders()) return;
        std::string subPath = path;
        subPath.append(entries.NameView(i)).push_back('/');
        // Below a folder this deep no file's path fits within PATH_MAX.
        if (subPath.size() >= PATH_MAX - 1) return;
        // Its files are found under their own names, whichever of the two comes first.
        if (link && PlainWalkReaches(subPath)) return;
        OpenFolder sub = OpenEntryFolder(folder, path, name);
        if (sub.Ok()) Walk(subPath, std::move(sub), throughLink || link);
    } else if (type == DT_REG && MatchesMask(entries.NameView(i), maskExtension_)) {
        // Only regular files: reading a FIFO, socket or device could block forever. None
        // of the kernel's pseudo files: reading some of them changes the kernel's state.
        if (link) {
            const int target = OpenEntryPath(folder, path, name);
            if (target < 0) return;
            const bool pseudo = hooks_.isKernelPseudoFileSystem(target);
            ::close(target);
            if (pseudo) return;
        }
        hooks_.candidate(path, entries.NameView(i));
    }
}

bool FolderWalk::PlainWalkReaches(const std::string& linkPath) {
    const std::string target = RealPath(linkPath);
    if (realRoot_.empty() || target.empty()) return false;
    // The target's path below the root, as "a/b/c"; the root itself is being walked.
    const std::size_t inside = realRoot_ == "/" ? 1 : realRoot_.size() + 1;
    if (target.compare(0, inside - 1, realRoot_, 0, inside - 1) != 0) return false;
    if (target.size() <= inside - 1) return target.size() == inside - 1;
    if (target[inside - 1] != '/') return false;
    const std::string_view below = std::string_view(target).substr(inside);
    if (root_.size() + below.size() + 1 >= PATH_MAX - 1) return false;

    // The folders on the way, opened as the plain walk opens them, one step at a time; the
    // target itself is left to the walk.
    auto open = [this](int at, const std::string& name) {
        OpenFolder folder(at, name);
        if (folder.Ok() || !OutOfDescriptors(folder.Error())) return folder;
        ReleaseHeldDescriptors();
        return OpenFolder(at, name);
    };
    OpenFolder way = open(AT_FDCWD, realRoot_);
    std::size_t start = 0;
    for (std::size_t slash = below.find('/'); slash != std::string_view::npos; slash = below.find('/', start)) {
        if (!way.Ok()) return false;
        way = open(way.Fd(), std::string(below.substr(start, slash - start)));
        if (way.Ok() && hooks_.isKernelPseudoFileSystem(way.Fd())) return false;
        start = slash + 1;
    }
    return way.Ok();
}

OpenFolder FolderWalk::OpenEntryFolder(OpenFolder& folder, const std::string& path, const char* name) {
    auto open = [&] { return folder.Ok() ? OpenFolder(folder.Fd(), name) : OpenFolder(AT_FDCWD, path + name); };
    OpenFolder sub = open();
    if (sub.Ok() || !OutOfDescriptors(sub.Error())) return sub;
    ReleaseHeldDescriptors();
    return open();
}

int FolderWalk::OpenEntryPath(OpenFolder& folder, const std::string& path, const char* name) {
    auto open = [&] {
        const int flags = O_PATH | O_CLOEXEC;
        return folder.Ok() ? ::openat(folder.Fd(), name, flags) : ::open((path + name).c_str(), flags);
    };
    const int fd = open();
    if (fd >= 0 || !OutOfDescriptors(errno)) return fd;
    ReleaseHeldDescriptors();
    return open();
}

void FolderWalk::ReleaseHeldDescriptors() {
    for (Level& level : levels_) level.folder->Close();
}

}  // namespace fif
