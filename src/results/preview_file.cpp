#include "results/preview_file.h"

#include "platform/read_only_file.h"
#include "results/preview_cp949.h"
#include "text/text_rules.h"

#include <algorithm>
#include <cerrno>
#include <optional>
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

TPreparedText PrepareViewerText(const std::string& path, std::size_t limit) {
    TPreparedText prepared;
    std::string content = ReadPreviewBytes(path, limit);
    if (std::optional<std::string> decoded = Cp949ShownText(content)) {
        content = std::move(*decoded);
        prepared.fromCp949 = true;
    }
    prepared.lineCount = WriteViewerText(
        content,
        [&](std::string_view piece) {
            prepared.pieces.emplace_back(piece);
            prepared.bytes += piece.size();
        },
        std::size_t(1) << 20, &prepared.longLines);
    return prepared;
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
