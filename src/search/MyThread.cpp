/*
 * Runs one search on a worker thread. It reads the selected folder on the UI thread and walks it
 * for files whose names fit the mask. It then checks each file's content for the search text
 * through a ScanAhead helper, taking the answers in list order. For each match it appends a record
 * to the result view and advances the progress bar, both through Synchronize. FCurrent carries the
 * file index from this loop to those UI-thread calls.
 */
#include "search/MyThread.h"

#include "platform/code_page.h"
#include "platform/pause.h"
#include "platform/read_only_file.h"
#include "search/folder_walk.h"
#include "search/scan_ahead.h"
#include "text/utf8.h"

namespace fif {
namespace {

// Large enough that one read takes most source files whole, small enough that a file of
// any size is searched in bounded memory.
constexpr std::size_t kReadChunk = 4 << 20;

}  // namespace

TMyThread::TMyThread(SearchHost& host, const std::string& mask, const std::string& searchText,
                     TNotifyEvent onTerminate)
    : TMyThread(host, mask, searchText, std::move(onTerminate), Options{}) {}

TMyThread::TMyThread(SearchHost& host, const std::string& mask, const std::string& searchText,
                     TNotifyEvent onTerminate, Options options)
    : TThread(host.UiDispatcher()),
      FProgressBar(host.ProgressBar()),
      FResultView(host.ResultView()),
      host_(host),
      subDirectory_(host.SubDirectory()),
      options_(options),
      pattern_(searchText),
      inLineEncodings_(!IsAscii(searchText) && IsValidUtf8(searchText)),
      cp949Pattern_(Cp949Pattern::For(searchText)) {
    // Start comes after every field is set, since the search thread may read them as soon as it
    // begins.
    FreeOnTerminate = true;
    FMask = mask;
    OnTerminate = std::move(onTerminate);
    Start();
}

void TMyThread::Execute() {
    NameThisThread("fif-search");
    FFolders.clear();
    FFileNames.clear();

    std::u16string root;
    // The selection belongs to the UI thread, so it is read there; root is used right after, so
    // this call must finish first.
    Synchronize([&] { root = host_.SelectedFolder(); });
    // No folder selected (or a node without a path): there is nothing to walk.
    if (!root.empty()) {
        // The trailing slash lets folder and name be joined directly: "/home/a" becomes
        // "/home/a/".
        if (root.back() != u'/') root.push_back(u'/');
        FRootFolder = codepage::FromWide(root);
        CollectFiles(FRootFolder, FMask);
    }

    const std::int32_t count = static_cast<std::int32_t>(FFileNames.size());
    // A stopped or empty walk skips the scan and the progress setup, but the progress bar is still
    // reset below.
    if (!Terminated() && count > 0) {
        Synchronize([this] { InitProgress(); });
        // ScanAhead is given the number of files and kReadChunk as the buffer size, and its
        // callback reads the file with that index; the abandon flag lets a read stop early.
        ScanAhead scan(FFileNames.size(), kReadChunk,
                       [this](std::size_t index, std::vector<char>& buffer, const std::atomic<bool>& abandon) {
                           return FileContainsSearchText(FFolders[index] + FFileNames[index], buffer, abandon);
                       });
        for (std::int32_t i = 0; i < count; ++i) {
            // Set before AddHit and StepProgress, which read it on the UI thread.
            FCurrent = i;
            if (scan.Contains(static_cast<std::size_t>(i))) Synchronize([this] { AddHit(); });
            // Checked after the hit is added, so a match found just before the stop still gets its
            // row.
            if (Terminated()) break;
            Synchronize([this] { StepProgress(); });
            if (options_.pauseAfterFile.count() > 0) PauseThisThread(options_.pauseAfterFile);
        }
    }
    Synchronize([this] { ResetProgress(); });

    // Assigning empty containers releases the memory of lists that may hold every file of the
    // tree.
    FFileNames = {};
    FFolders = {};
}

void TMyThread::CollectFiles(const std::string& folder, const std::string& mask) {
    FolderWalk::Hooks hooks;
    // The hooks are called during the walk, so the subfolder box and termination are read as the
    // walk goes on.
    hooks.subFolders = [this] { return subDirectory_->Checked(); };
    hooks.stop = [this] { return Terminated(); };
    hooks.candidate = [this](const std::string& candidateFolder, std::string_view name) {
        FFolders.push_back(candidateFolder);
        FFileNames.emplace_back(name);
    };
    // An unset test in the options leaves the walk's own default in place.
    if (options_.isKernelPseudoFileSystem) hooks.isKernelPseudoFileSystem = options_.isKernelPseudoFileSystem;
    FolderWalk(mask, std::move(hooks)).Run(folder);
}

bool TMyThread::FileContainsSearchText(const std::string& path, std::vector<char>& buffer,
                                       const std::atomic<bool>& abandon) const {
    if (pattern_.MatchesNothing()) return false;
    // A file that cannot be opened or read yields no row; the search goes on.
    ReadOnlyFile file(path);
    if (!file.Ok() || !file.IsRegular()) return false;
    // Non-ASCII search text that is valid UTF-8 is sought as UTF-8 and, when it has a CP949 form,
    // as CP949 too; any other text goes to a single StreamMatcher.
    if (inLineEncodings_) {
        Utf8OrCp949StreamMatcher matcher(pattern_, cp949Pattern_ ? &*cp949Pattern_ : nullptr);
        return ReadWhileNeeded(file, matcher, buffer, abandon);
    }
    StreamMatcher matcher(pattern_);
    return ReadWhileNeeded(file, matcher, buffer, abandon);
}

template <typename Matcher>
bool TMyThread::ReadWhileNeeded(ReadOnlyFile& file, Matcher& matcher, std::vector<char>& buffer,
                                const std::atomic<bool>& abandon) {
    for (;;) {
        // Checked before each read, so an abandoned file costs at most the read already under way.
        if (abandon.load(std::memory_order_relaxed)) return false;
        const ssize_t count = file.Read(buffer.data(), buffer.size());
        if (count < 0) return false;
        if (count == 0) return matcher.Found();  // the end of the file ends its last line
        // Feed returning true ends the read before the end of the file; the answer still comes
        // from Found.
        if (matcher.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) return matcher.Found();
    }
}

void TMyThread::InitProgress() {
    FProgressBar.SetMin(0);
    // The maximum is the last index: for 10 files it is 9, the highest FCurrent that StepProgress
    // sets.
    FProgressBar.SetMax(static_cast<double>(FFileNames.size()) - 1);
    FProgressBar.SetPosition(0);
}

void TMyThread::AddHit() {
    FResultView.AppendRecord();
    // The record just appended is the last one, so its index is the count minus one.
    const int record = FResultView.RecordCount() - 1;
    FResultView.SetValue(record, 0, FFileNames[FCurrent]);
    FResultView.SetValue(record, 1, FFolders[FCurrent]);
}

void TMyThread::StepProgress() { FProgressBar.SetPosition(FCurrent); }

void TMyThread::ResetProgress() { FProgressBar.SetPosition(0); }

}  // namespace fif
