#include "preview/preview_file.h"

#include "platform/read_only_file.h"
#include "preview/preview_cp949.h"
#include "text/text_rules.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>
#include <system_error>
#include <unistd.h>

namespace fif {
namespace {

constexpr std::size_t kMaxPreviewBytes = std::size_t(1) << 30;
constexpr std::size_t kChunk = std::size_t(1) << 20;  // read at a time, then looked at for a NUL

[[noreturn]] void Fail(int error) { throw TPreviewReadError(std::generic_category().message(error)); }

}  // namespace

std::size_t PreviewSizeLimit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kMaxPreviewBytes;
    return std::min(kMaxPreviewBytes, static_cast<std::size_t>(pages) / 8 * static_cast<std::size_t>(pageSize));
}

std::size_t CheckPreviewFile(const std::string& path, std::size_t limit) {
    ReadOnlyFile file(path);
    if (!file.Ok()) Fail(file.Error());
    if (!file.IsRegular()) Fail(EINVAL);
    if (file.SizeHint() > limit) throw TPreviewReadError("The file is too large to preview");
    return file.SizeHint();
}

namespace {

// Reads `file` a chunk at a time, up to `budget` bytes or its first NUL, handing what
// comes before the NUL to `take`, which returns false to stop. Returns the bytes handed.
std::size_t ReadChunks(ReadOnlyFile& file, std::size_t budget, const std::function<bool(std::string_view)>& take) {
    std::string buffer(std::min(kChunk, budget), '\0');
    std::size_t total = 0;
    while (total < budget) {
        const ssize_t count = file.Read(buffer.data(), std::min(buffer.size(), budget - total));
        if (count < 0) Fail(file.Error());
        if (count == 0) break;
        const std::string_view read(buffer.data(), static_cast<std::size_t>(count));
        const std::string_view before = ContentBeforeNul(read);
        total += before.size();
        if (!before.empty() && !take(before)) break;
        if (before.size() < read.size()) break;
    }
    return total;
}

ReadOnlyFile& Opened(ReadOnlyFile& file, std::size_t limit) {
    if (!file.Ok()) Fail(file.Error());
    if (!file.IsRegular()) Fail(EINVAL);
    if (file.SizeHint() > limit) throw TPreviewReadError("The file is too large to preview");
    return file;
}

// The text of a content read whole, decoded from code page 949 where it is that: measured
// first, then written.
TViewerTextInfo WriteWholeContent(std::string content, const std::function<void(std::size_t)>& begin,
                                  const std::function<void(std::string_view)>& sink) {
    TViewerTextInfo info;
    if (std::optional<std::string> decoded = Cp949ShownText(content)) {
        content = std::move(*decoded);
        info.fromCp949 = true;
    }
    std::size_t textBytes = 0;
    std::vector<TLongLine> longLines;
    WriteViewerText(
        content, [&](std::string_view piece) { textBytes += piece.size(); }, kChunk, &longLines);
    begin(textBytes);
    info.lineCount = WriteViewerText(
        content,
        [&](std::string_view piece) {
            info.bytes += piece.size();
            sink(piece);
        },
        kChunk, &info.longLines);
    return info;
}

// What a first reading of a UTF-8 file tells: the size of its viewer text, and how many
// of the file's bytes make it.
struct TTextMeasure {
    std::size_t textBytes = 0;
    std::size_t contentBytes = 0;
};

// Reads `file` up to `size` bytes to measure its text; nothing when it is not UTF-8.
std::optional<TTextMeasure> MeasureUtf8Text(ReadOnlyFile& file, std::size_t size) {
    constexpr std::size_t kCountedPiece = std::size_t(64) << 10;  // the pieces are only counted
    TTextMeasure measure;
    TUtf8Check utf8;
    std::vector<TLongLine> longLines;
    TViewerTextWriter writer([&](std::string_view piece) { measure.textBytes += piece.size(); }, kCountedPiece,
                             &longLines);
    measure.contentBytes = ReadChunks(file, size, [&](std::string_view chunk) {
        utf8.Feed(chunk);
        if (utf8.Broken()) return false;
        writer.Feed(chunk);
        return true;
    });
    if (!utf8.Valid()) return std::nullopt;
    writer.Finish();
    return measure;
}

}  // namespace

TViewerTextInfo PrepareViewerText(const std::string& path, std::size_t limit,
                                  const std::function<void(std::size_t)>& begin,
                                  const std::function<void(std::string_view)>& sink) {
    ReadOnlyFile measured(path);
    const std::size_t size = Opened(measured, limit).SizeHint();
    // A file that reports no size may say something else when read again.
    if (size == 0) return WriteWholeContent(ReadPreviewBytes(path, limit), begin, sink);

    // The first reading measures the text and tells whether the file is UTF-8; the second
    // writes the text, up to where the first ended.
    const std::optional<TTextMeasure> measure = MeasureUtf8Text(measured, size);
    if (!measure) return WriteWholeContent(ReadPreviewBytes(path, limit), begin, sink);
    ReadOnlyFile written(path);
    Opened(written, limit);
    begin(measure->textBytes);
    TViewerTextInfo info;
    TViewerTextWriter writer(
        [&](std::string_view piece) {
            info.bytes += piece.size();
            sink(piece);
        },
        kChunk, &info.longLines);
    ReadChunks(written, measure->contentBytes, [&](std::string_view chunk) {
        writer.Feed(chunk);
        return true;
    });
    info.lineCount = writer.Finish();
    return info;
}

std::string ReadPreviewBytes(const std::string& path, std::size_t limit) {
    ReadOnlyFile file(path);
    if (!file.Ok()) Fail(file.Error());
    if (!file.IsRegular()) Fail(EINVAL);
    const std::size_t size = file.SizeHint();
    if (size > limit) throw TPreviewReadError("The file is too large to preview");

    // A reported size is all that is read; one byte more tells a file that is larger
    // than its size said (it grew since): that is cut at the size seen at the open.
    const std::size_t budget = size > 0 ? size : limit;
    std::string content;
    for (;;) {
        const std::size_t used = content.size();
        // Room for the whole size once the first chunk held no NUL (a file of NULs needs
        // no more than that chunk).
        if (used >= kChunk && content.capacity() < size) content.reserve(size);
        const std::size_t wanted = std::min(kChunk, budget - used);
        if (wanted == 0) {
            // At the budget: a file without a reported size went on past the limit.
            if (size == 0) {
                char probe;
                if (file.Read(&probe, 1) > 0) throw TPreviewReadError("The file is too large to preview");
            }
            return content;
        }
        content.resize(used + wanted);
        const ssize_t count = file.Read(content.data() + used, wanted);
        if (count < 0) Fail(file.Error());
        content.resize(used + static_cast<std::size_t>(count));
        // Nothing after the first NUL is shown, so nothing after it is read.
        const std::string_view read(content.data() + used, static_cast<std::size_t>(count));
        if (const std::string_view before = ContentBeforeNul(read); before.size() < read.size()) {
            content.resize(used + before.size());
            content.shrink_to_fit();
            return content;
        }
        if (count == 0) {
            content.shrink_to_fit();
            return content;
        }
    }
}

}  // namespace fif
