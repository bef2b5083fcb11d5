#pragma once

#include "platform/thread_base.h"
#include "search/cp949_match.h"
#include "search/search_host.h"
#include "search/text_match.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fif {

class ReadOnlyFile;

// One search: walks the root folder for the files whose extension matches the mask,
// then reads each of them and appends a row to the result view for each file that
// holds the search text in one of its lines (ASCII case ignored); a text with Korean (or
// any non-ASCII) characters is looked for in each line's encoding, UTF-8 or code page
// 949. Progress and rows reach the window only through synchronous notifications. The
// worker frees itself after its completion handler has run.
//
// Final: the constructor starts the thread, which calls Execute() at once, so no class
// may derive from this one and finish its own construction after the thread has begun.
class TMyThread final : public TThread {
public:
    struct Options {
        // The pause after each scanned file, which yields the processor to the window.
        // Only the benchmark harness sets another value.
        std::chrono::milliseconds pauseAfterFile{1};
        // Tells the walk whether what is open at a descriptor lies on a kernel pseudo file
        // system; empty means the real test. Tests fake it, as they cannot mount one.
        std::function<bool(int fd)> isKernelPseudoFileSystem;
    };

    // Starts the search at once. Throws "Thread creation error: ..." when no thread can be had.
    TMyThread(SearchHost& host, const std::string& mask, const std::string& searchText, TNotifyEvent onTerminate);
    TMyThread(SearchHost& host, const std::string& mask, const std::string& searchText, TNotifyEvent onTerminate,
              Options options);

protected:
    void Execute() override;

private:
    void CollectFiles(const std::string& folder, const std::string& mask);
    // Reads the file through `buffer`; called by the worker and by its read-ahead helper
    // at once, for different files. Gives up (false) once `abandon` is set.
    bool FileContainsSearchText(const std::string& path, std::vector<char>& buffer,
                                const std::atomic<bool>& abandon) const;
    // Feeds the file to `matcher` until it has its answer, the file ends or `abandon` is set.
    template <typename Matcher>
    static bool ReadWhileNeeded(ReadOnlyFile& file, Matcher& matcher, std::vector<char>& buffer,
                                const std::atomic<bool>& abandon);

    // Notifications, run on the user-interface thread while the worker waits.
    void InitProgress();
    void AddHit();
    void StepProgress();
    void ResetProgress();

    std::string FMask;
    TProgressBar& FProgressBar;
    TResultView& FResultView;
    std::string FRootFolder;
    std::vector<std::string> FFolders;
    std::vector<std::string> FFileNames;
    std::int32_t FCurrent = 0;

    SearchHost& host_;
    const std::shared_ptr<const SubDirectorySwitch> subDirectory_;
    const Options options_;
    const FoldedPattern pattern_;  // the search text, folded once for every candidate
    // A UTF-8 text with non-ASCII characters, which each line is searched for in its
    // encoding (Utf8OrCp949StreamMatcher); any other is searched for as bytes (StreamMatcher).
    const bool inLineEncodings_;
    // The search text in code page 949 as well, for Korean files from Windows; only when it
    // holds non-ASCII characters that all exist there.
    const std::optional<Cp949Pattern> cp949Pattern_;
};

}  // namespace fif
