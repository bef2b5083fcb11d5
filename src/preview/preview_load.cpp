#include "preview/preview_load.h"

#include "preview/preview_cp949.h"
#include "text/text_rules.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fif {
namespace {

constexpr std::size_t kMaxPreviewBytes = std::size_t(1) << 30;
constexpr std::size_t kChunk = std::size_t(1) << 20;  // read at a time, then looked at for a NUL
// The one reason given for every file the preview will not hold.
constexpr const char* kTooLarge = "The file is too large to preview";

// Why the file cannot be read, in the system's words or ours.
class TReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit TReadFailure(int error) : std::runtime_error(std::generic_category().message(error)) {}
};

// A newer load took this one's place.
struct TAbandoned {};

std::mutex gHookMutex;
TPreviewLoad::ChunkHook gChunkHook;  // guarded by gHookMutex

int HookedError(const std::string& path, std::uint64_t offset) {
    TPreviewLoad::ChunkHook hook;
    {
        const std::lock_guard<std::mutex> lock(gHookMutex);
        if (!gChunkHook) return 0;
        hook = gChunkHook;
    }
    return hook(path, offset);  // it may wait: other loads go on meanwhile
}

}  // namespace

std::size_t PreviewSizeLimit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kMaxPreviewBytes;
    return std::min(kMaxPreviewBytes, static_cast<std::size_t>(pages) / 8 * static_cast<std::size_t>(pageSize));
}

void TPreviewLoad::SetChunkHookForTesting(ChunkHook hook) {
    const std::lock_guard<std::mutex> lock(gHookMutex);
    gChunkHook = std::move(hook);
}

TPreviewLoad::TPreviewLoad(std::string path, std::shared_ptr<TDocumentMaker> documents, std::size_t limit)
    : path_(std::move(path)), documents_(std::move(documents)), limit_(limit), file_(path_) {
    if (!file_.Ok())
        Fail(std::generic_category().message(file_.Error()));
    else if (!file_.IsRegular())
        Fail(std::generic_category().message(EINVAL));
    else if (file_.SizeHint() > limit_)
        Fail(kTooLarge);
}

bool TPreviewLoad::Large() const { return outcome_.error.empty() && file_.SizeHint() > kAtOnceBytes; }

void TPreviewLoad::Fail(const std::string& reason) {
    outcome_.document.reset();
    outcome_.error = "Cannot open file \"" + path_ + "\". " + reason;
}

bool TPreviewLoad::Wait(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(waitMutex_);
    return !waitEnds_.wait_for(lock, delay, [this] { return Abandoned(); });
}

void TPreviewLoad::Abandon() {
    {
        // Under the lock, so that a Wait() that has just looked at the flag is asleep
        // before it is told.
        const std::lock_guard<std::mutex> lock(waitMutex_);
        abandoned_.store(true, std::memory_order_release);
    }
    waitEnds_.notify_all();
}

void TPreviewLoad::ThrowIfAbandoned() const {
    if (Abandoned()) throw TAbandoned{};
}

void TPreviewLoad::Run() {
    if (!outcome_.error.empty()) return;
    try {
        if (file_.SizeHint() > 0) {
            if (const std::optional<TTextMeasure> measure = MeasureUtf8Text()) {
                WriteUtf8Text(*measure);
                return;
            }
            if (!file_.Rewind()) throw TReadFailure(file_.Error());
        }
        WriteContent(ReadContent());
    } catch (const TReadFailure& failure) {
        Fail(failure.what());
    } catch (const std::bad_alloc&) {
        Fail(kTooLarge);
    } catch (const TAbandoned&) {
        outcome_.document.reset();
    }
}

// Reads the file from where it stands, a chunk at a time, up to `budget` bytes or its
// first NUL, handing what comes before the NUL to `take`, which returns false to stop.
// Returns the bytes handed. The NUL may lie anywhere in a chunk, its first byte included.
std::size_t TPreviewLoad::ReadChunks(std::size_t budget, const std::function<bool(std::string_view)>& take) {
    std::string buffer(std::min(kChunk, budget), '\0');
    std::size_t total = 0;
    std::uint64_t offset = 0;
    while (total < budget) {
        ThrowIfAbandoned();
        if (const int error = HookedError(path_, offset)) throw TReadFailure(error);
        const ssize_t count = file_.Read(buffer.data(), std::min(buffer.size(), budget - total));
        if (count < 0) throw TReadFailure(file_.Error());
        if (count == 0) break;
        offset += static_cast<std::uint64_t>(count);
        const std::string_view read(buffer.data(), static_cast<std::size_t>(count));
        const std::string_view before = ContentBeforeNul(read);
        total += before.size();
        if (!before.empty() && !take(before)) break;
        if (before.size() < read.size()) break;
    }
    return total;
}

// Reads the whole file to measure its text; nothing when it is not UTF-8, which is told as
// soon as a chunk shows it. Leaves the file at its start again.
std::optional<TPreviewLoad::TTextMeasure> TPreviewLoad::MeasureUtf8Text() {
    constexpr std::size_t kCountedPiece = std::size_t(64) << 10;  // the pieces are only counted
    TTextMeasure measure;
    TUtf8Check utf8;
    std::vector<TLongLine> longLines;
    TViewerTextWriter writer([&](std::string_view piece) { measure.textBytes += piece.size(); }, kCountedPiece,
                             &longLines);
    measure.contentBytes = ReadChunks(file_.SizeHint(), [&](std::string_view chunk) {
        utf8.Feed(chunk);
        if (utf8.Broken()) return false;
        writer.Feed(chunk);
        return true;
    });
    if (!utf8.Valid()) return std::nullopt;
    writer.Finish();
    if (!file_.Rewind()) throw TReadFailure(file_.Error());
    return measure;
}

// The second reading: the text goes into a document of the size measured, up to where
// the first reading ended.
void TPreviewLoad::WriteUtf8Text(const TTextMeasure& measure) {
    MakeDocument(measure.textBytes);
    TViewerTextWriter writer([this](std::string_view piece) { Append(piece); }, kChunk, &outcome_.info.longLines);
    ReadChunks(measure.contentBytes, [&](std::string_view chunk) {
        writer.Feed(chunk);
        return true;
    });
    outcome_.info.lineCount = writer.Finish();
}

// The content whole: the reported size, or for a file that reports none (a /proc file)
// up to the limit, one byte more telling a file beyond it.
std::string TPreviewLoad::ReadContent() {
    const std::size_t size = file_.SizeHint();
    std::string content;
    const std::size_t read = ReadChunks(size > 0 ? size : limit_, [&](std::string_view chunk) {
        // Room for the whole size once the first chunk held no NUL.
        if (!content.empty() && content.capacity() < size) content.reserve(size);
        content.append(chunk);
        return true;
    });
    if (size == 0 && read == limit_) {
        char probe;
        if (file_.Read(&probe, 1) > 0) throw std::bad_alloc();
    }
    content.shrink_to_fit();
    return content;
}

// The text of a content read whole, decoded from code page 949 where it is that: measured
// first, then written.
void TPreviewLoad::WriteContent(std::string content) {
    if (std::optional<std::string> decoded = Cp949ShownText(content)) {
        content = std::move(*decoded);
        outcome_.info.fromCp949 = true;
    }
    std::size_t textBytes = 0;
    std::vector<TLongLine> longLines;
    WriteViewerText(
        content, [&](std::string_view piece) { textBytes += piece.size(); }, kChunk, &longLines);
    MakeDocument(textBytes);
    outcome_.info.lineCount = WriteViewerText(
        content, [this](std::string_view piece) { Append(piece); }, kChunk, &outcome_.info.longLines);
}

void TPreviewLoad::MakeDocument(std::size_t textBytes) {
    ThrowIfAbandoned();
    outcome_.document = documents_->Create(textBytes);
    if (!outcome_.document) throw TAbandoned{};  // the viewer is gone
}

// Each piece of text is about a chunk: a load that was abandoned stops here too.
void TPreviewLoad::Append(std::string_view piece) {
    ThrowIfAbandoned();
    outcome_.info.bytes += piece.size();
    outcome_.document->Append(piece);
}

}  // namespace fif
