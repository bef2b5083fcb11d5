#pragma once

#include "platform/read_only_file.h"
#include "preview/preview_document.h"
#include "preview/preview_text.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

// The largest file the preview loads: an eighth of the machine's memory, and never more
// than 1 GiB. The viewer holds about twice a file's size while it is shown, and its text
// positions must stay well below 2 GiB.
std::size_t PreviewSizeLimit();

// What the viewer's text of a file came to.
struct TViewerTextInfo {
    std::size_t bytes = 0;  // of the whole text
    std::size_t lineCount = 0;
    std::vector<TLongLine> longLines;
    bool fromCp949 = false;  // the file's bytes are code page 949, and the text is them decoded
};

// What a load hands back: a new document holding the file's text, or why there is none.
struct TLoadOutcome {
    std::unique_ptr<TNewDocument> document;  // null when the load failed or was abandoned
    TViewerTextInfo info;
    std::string error;  // "Cannot open file "<path>". <reason>" when it failed
};

// One load of a file into a new document for the viewer. The constructor opens the file,
// once, and checks it: a regular file, readable, and no larger than the limit. Run() then
// reads it a chunk at a time up to its first NUL (the content ends there), decodes it
// (UTF-8, or code page 949 shown as UTF-8), cuts it into lines and rows and widens its tabs
// (see WriteViewerText), and writes the text into a new document. The same object runs on
// the window's thread for a small file and on a reader thread for a large one; either way
// what it hands back is its one outcome.
//
// A UTF-8 file is read twice a chunk at a time, the first time only to measure its text,
// so that the document is made with room for the whole text at once and neither the file's
// bytes nor its text are ever held whole beside it. Other files (code page 949, or no
// reported size) are read whole first.
class TPreviewLoad {
public:
    // Files up to this size are loaded at once (a few tens of milliseconds); larger ones
    // are worth a thread of their own.
    static constexpr std::size_t kAtOnceBytes = std::size_t(4) << 20;

    // Opens and checks the file; a failure is the outcome at once, and Run() does nothing.
    TPreviewLoad(std::string path, std::shared_ptr<TDocumentMaker> documents, std::size_t limit = PreviewSizeLimit());
    TPreviewLoad(const TPreviewLoad&) = delete;
    TPreviewLoad& operator=(const TPreviewLoad&) = delete;

    const std::string& Path() const { return path_; }
    // The file was opened and reports more than kAtOnceBytes.
    bool Large() const;

    // Waits `delay` before reading, unless the load is abandoned meanwhile: false then.
    bool Wait(std::chrono::milliseconds delay);
    // Reads the file into a new document, once; the outcome holds the document or the
    // failure. Once the load is abandoned it stops at the next chunk and drops what it
    // made. A "Cannot open file" failure of another cause than the file (no thread for
    // it) is given with Fail().
    void Run();
    void Fail(const std::string& reason);

    // Any thread: a newer load takes this one's place.
    void Abandon();
    bool Abandoned() const { return abandoned_.load(std::memory_order_acquire); }

    TLoadOutcome& Outcome() { return outcome_; }

    // Test seam: called before each chunk is read, on the reading thread, with the file's
    // path and the offset of the chunk in the file; a result other than 0 fails that read
    // with it as the system's error number.
    using ChunkHook = std::function<int(const std::string& path, std::uint64_t offset)>;
    static void SetChunkHookForTesting(ChunkHook hook);

private:
    // What a first reading of a UTF-8 file tells: the size of its viewer text, and how many
    // of the file's bytes make it.
    struct TTextMeasure {
        std::size_t textBytes = 0;
        std::size_t contentBytes = 0;
    };
    std::size_t ReadChunks(std::size_t budget, const std::function<bool(std::string_view)>& take);
    std::optional<TTextMeasure> MeasureUtf8Text();
    void WriteUtf8Text(const TTextMeasure& measure);
    std::string ReadContent();
    void WriteContent(std::string content);
    void MakeDocument(std::size_t textBytes);
    void Append(std::string_view piece);
    void ThrowIfAbandoned() const;

    const std::string path_;
    const std::shared_ptr<TDocumentMaker> documents_;
    const std::size_t limit_;
    ReadOnlyFile file_;
    TLoadOutcome outcome_;

    std::atomic<bool> abandoned_{false};
    std::mutex waitMutex_;
    std::condition_variable waitEnds_;  // the load was abandoned
};

}  // namespace fif
