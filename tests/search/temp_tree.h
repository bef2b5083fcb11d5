#pragma once

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fif::testing_support {

// Names of a folder's entries in the order the file system lists them.
inline std::vector<std::string> ListInReaddirOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

// Whether the listing of `folder` yields the entry `first` before the entry `second`.
inline bool ListedBefore(const std::string& folder, const std::string& first, const std::string& second) {
    const auto order = ListInReaddirOrder(folder);
    return std::find(order.begin(), order.end(), first) < std::find(order.begin(), order.end(), second);
}

// Makes two entries of `folder` that its listing yields in a given order, named `first`
// and `second` or, where the file system lists those the other way, the same with a number
// appended. `make(names, one)` makes the entry names.first (`one` is 0) or names.second (1).
// File systems list in an order of their own: by a hash of the name (ext4), which some pair
// of names reaches, or by when the entry was made (tmpfs, btrfs), which making them the
// other way round reaches. Returns the names, or empty names when no attempt worked.
using MakeEntry = std::function<void(const std::pair<std::string, std::string>& names, int one)>;
inline std::pair<std::string, std::string> MakeListedInOrder(const std::string& folder, const std::string& first,
                                                             const std::string& second, const MakeEntry& make) {
    namespace fs = std::filesystem;
    for (int attempt = 0; attempt < 32; ++attempt) {
        const std::string suffix = attempt == 0 ? std::string() : std::to_string(attempt);
        const std::pair<std::string, std::string> names{first + suffix, second + suffix};
        for (const int madeFirst : {0, 1}) {
            make(names, madeFirst);
            make(names, 1 - madeFirst);
            if (ListedBefore(folder, names.first, names.second)) return names;
            fs::remove_all(fs::path(folder) / names.first);
            fs::remove_all(fs::path(folder) / names.second);
        }
    }
    return {};
}

// A temporary folder for one test, removed with everything below it at the end.
class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fif-test-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The root without a trailing "/", as the folder tree gives it.
    std::string Root() const { return root_.string(); }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

    // Writes a file, making its folders.
    void File(const std::string& relative, const std::string& content = "") const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void Folder(const std::string& relative) const { std::filesystem::create_directories(root_ / relative); }

private:
    std::filesystem::path root_;
};

}  // namespace fif::testing_support
