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
// What the walk never does, whatever the tree holds:
// - enter a folder it is already inside (a link back to an ancestor);
// - walk a folder reached through a link when that folder was walked already in this
//   search, so links that share folders cost one walk per folder, not one per path;
// - take a file of the kernel's pseudo file systems as a candidate, or enter a folder of
//   theirs through a link;
// - run out of descriptors on a deep tree: a folder is read whole before its sub-folders
//   are walked, and only the folders nearest the root keep their descriptor meanwhile.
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
                    bool inPseudo, bool throughLink);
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
    std::vector<Level> levels_;
    std::deque<FolderEntries> listings_;  // one per depth, reused from folder to folder
    std::unordered_set<FolderId, FolderIdHash> walked_;
};

}  // namespace fif
