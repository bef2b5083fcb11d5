#pragma once

#include "preview/preview_text.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

// Why a file could not be read for the preview, in plain words (the system's error text,
// or that the file is too large).
class TPreviewReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest file the preview loads: an eighth of the machine's memory, and never more
// than 1 GiB. The viewer holds about twice a file's size while it is shown, and its text
// positions must stay well below 2 GiB.
std::size_t PreviewSizeLimit();

// Reads what the preview shows of the file at `path`: its bytes up to the first NUL (the
// content ends there), and at most what the file held when it was opened, so a file that
// keeps growing is not followed. A file that reports no size (a /proc file) is read up to
// `limit`. The buffer grows only as far as the content read needs. Throws
// TPreviewReadError when the file cannot be opened or read, is no regular file, or is
// larger than `limit`.
std::string ReadPreviewBytes(const std::string& path, std::size_t limit);

// Throws TPreviewReadError as ReadPreviewBytes would for a file that cannot be opened, is
// no regular file or is larger than `limit`, without reading it. Returns the size the
// file reports.
std::size_t CheckPreviewFile(const std::string& path, std::size_t limit);

// What the viewer's text of a file came to (see PrepareViewerText).
struct TViewerTextInfo {
    std::size_t bytes = 0;  // of the whole text
    std::size_t lineCount = 0;
    std::vector<TLongLine> longLines;
    bool fromCp949 = false;  // the file's bytes are code page 949, and the text is them decoded
};

// Makes the viewer's text of the file at `path`: reads it (see ReadPreviewBytes), cuts it
// into lines and rows and widens its tabs (see WriteViewerText), tells `begin` the text's
// size in bytes, then hands the text to `sink` in pieces of about a megabyte. A Korean
// file in code page 949 that is not UTF-8 is decoded first (see Cp949ShownText). Throws
// TPreviewReadError, or what `begin` or `sink` throw. Safe on any thread.
//
// A UTF-8 file is read twice a megabyte at a time, the first time only to measure its
// text, so that neither the file's bytes nor its text are ever held whole beside what
// `sink` keeps of them. Other files are read whole first.
TViewerTextInfo PrepareViewerText(const std::string& path, std::size_t limit,
                                  const std::function<void(std::size_t bytes)>& begin,
                                  const std::function<void(std::string_view piece)>& sink);

}  // namespace fif
