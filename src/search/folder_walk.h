#pragma once

#include "platform/folder_listing.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fif {

// The folder walk of one search: finds every regular file of a folder, and of its
// sub-folders at any depth while the sub-folder switch says so, whose name passes the
// mask, depth first, each folder's entries in listing order with the content of a
// sub-folder at the place where the sub-folder was listed.
//
// Each folder is walked at most once, whatever the order of the listings, and a file is
// found under its own name wherever the plain walk (sub-folders, no links) reaches it:
// - a link to a folder inside the root is not followed when the plain walk reaches that
//   folder too (every folder on the way can be listed); it is followed when it is the only
//   way in, past a folder that cannot be listed;
// - a link to a folder outside the root is followed once: a folder walked through a link
//   (or below one) is not walked again, through another link or as a plain sub-folder
//   (a folder mounted inside the root as well and met there first is walked again through
//   the link: plain folders are not recorded, which would cost an entry per folder);
// - a folder the walk is inside already is never entered again: a link back to an
//   ancestor, or a folder mounted below itself, which only this guard stops;
// - no folder of the kernel's pseudo file systems is walked, the root included, so no
//   file or link of theirs is met; a link from elsewhere to a file of theirs is not read;
// - a deep tree does not run it out of descriptors: a folder is read whole before its
//   sub-folders are walked, and only the folders nearest the root keep their descriptor
//   meanwhile.
class FolderWalk {
public:
    struct Hooks {
        // The sub-folder switch, read as each sub-folder is met.
        std::function<bool()> subFolders;
        // The stop flag, tested after every entry.
        std::function<bool()> stop;
        // Receives each candidate: its folder (ending in "/") and its name.
        std::function<void(const std::string& folder, std::string_view name)> candidate;
        // Tells whether what is open at a descriptor lies on a kernel pseudo file system.
        std::function<bool(int fd)> isKernelPseudoFileSystem = IsKernelPseudoFileSystem;
    };

    FolderWalk(std::string_view mask, Hooks hooks);
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // Walks `root`, a folder path that ends in "/". A root that cannot be listed adds nothing.
    void Run(const std::string& root);

private:
    struct FolderId {
        std::uint64_t device, inode;
        bool operator==(const FolderId& other) const { return device == other.device && inode == other.inode; }
    };
    struct FolderIdHash {
        std::size_t operator()(const FolderId& id) const { return id.inode * 31 + id.device; }
    };
    // A folder on the way from the root down to the one being walked.
    struct Level {
        FolderId id;
        OpenFolder* folder;  // its descriptor, closed early when descriptors run short
    };

    void Walk(const std::string& path, OpenFolder folder, bool throughLink);
    void VisitEntry(const std::string& path, OpenFolder& folder, const FolderEntries& entries, std::size_t i,
                    bool throughLink);
    // Whether the plain walk from the root reaches the folder that the link `linkPath` leads
    // to: it lies inside the root, every folder on the way can be listed and lies on no
    // pseudo file system, and its path fits. Then the link need not be followed.
    bool PlainWalkReaches(const std::string& linkPath);
    // Open the entry `name` of the folder `path`, relative to the folder while it holds its
    // descriptor, else by the whole path: as a folder to list, or as a bare location
    // (O_PATH) to ask its file system. When descriptors have run short, those held by the
    // levels above are given back and the open is tried once more.
    OpenFolder OpenEntryFolder(OpenFolder& folder, const std::string& path, const char* name);
    int OpenEntryPath(OpenFolder& folder, const std::string& path, const char* name);
    void ReleaseHeldDescriptors();

    const std::string mask_;
    const std::string_view maskExtension_;  // within mask_
    const Hooks hooks_;
    std::string root_;      // as given, ending in "/"
    std::string realRoot_;  // with links resolved, without the final "/" (but "/" itself); empty if unknown
    std::vector<Level> levels_;
    std::deque<FolderEntries> listings_;  // one per depth, reused from folder to folder
    std::unordered_set<FolderId, FolderIdHash> walkedThroughLinks_;
};

}  // namespace fif
