#include "preview/preview_text.h"

#include "text/text_rules.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fif {

std::size_t RowEnd(std::string_view line, std::size_t start) {
    if (line.size() - start <= kViewerRowBytes) return line.size();
    // After an ASCII byte a character begins, in UTF-8 and in the double-byte code page.
    const std::size_t target = start + kViewerRowBytes;
    for (std::size_t end = target; end > start + kViewerRowBytes / 2; --end)
        if (static_cast<unsigned char>(line[end - 1]) < 0x80) return end;
    // Text without ASCII, such as a line of Hangul: before the character at the target.
    return Utf8CharStartAtOrBefore(line, target);
}

TViewerTextWriter::TViewerTextWriter(Sink sink, std::size_t pieceSize, std::vector<TLongLine>* longLines)
    : sink_(std::move(sink)), pieceSize_(std::max<std::size_t>(pieceSize, 1)), longLines_(longLines) {
    piece_.reserve(pieceSize_ + kViewerTabSize);
}

void TViewerTextWriter::Feed(std::string_view bytes) {
    std::size_t pos = 0;
    if (afterCr_ && !bytes.empty()) {
        afterCr_ = false;
        if (bytes[0] == '\n') pos = 1;
    }
    // The next LF and the next CR, each looked for again only once passed, so that a file
    // of one kind of line end is not searched to its end for the other at every line.
    const auto next = [&](char c) {
        const void* at = std::memchr(bytes.data() + pos, c, bytes.size() - pos);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data()) : bytes.size();
    };
    std::size_t lf = next('\n'), cr = next('\r');
    while (pos < bytes.size()) {
        if (lf < pos) lf = next('\n');
        if (cr < pos) cr = next('\r');
        const std::size_t end = std::min(lf, cr);
        if (end == bytes.size()) {
            HoldPartOfLine(bytes.substr(pos));
            return;
        }
        if (lineOpen_) {
            HoldPartOfLine(bytes.substr(pos, end - pos));
            EndHeldLine();
        } else {
            WriteLine(bytes.substr(pos, end - pos));
        }
        pos = end + 1;
        if (bytes[end] == '\r') {
            if (pos == bytes.size())
                afterCr_ = true;
            else if (bytes[pos] == '\n')
                ++pos;
        }
    }
}

std::size_t TViewerTextWriter::Finish() {
    if (lineOpen_) EndHeldLine();
    if (!piece_.empty()) {
        sink_(piece_);
        piece_.clear();
    }
    return lines_;
}

void TViewerTextWriter::BeginLine() {
    if (lines_++ > 0) Append("\n", 1);
    rowsWritten_ = 0;
}

void TViewerTextWriter::WriteLine(std::string_view line) {
    BeginLine();
    if (!longLines_ || line.size() <= kLongLineBytes) {
        WriteWidened(line);
        return;
    }
    WriteRows(line, true);
    longLines_->push_back({lines_ - 1, rowsWritten_});
}

void TViewerTextWriter::HoldPartOfLine(std::string_view part) {
    if (!lineOpen_) {
        BeginLine();
        lineOpen_ = true;
        lineBytes_ = 0;
        held_.clear();
    }
    lineBytes_ += part.size();
    if (!longLines_) {
        WriteWidened(part);  // no rows: nothing needs the line whole
        return;
    }
    held_.append(part);
    // Once the line is known to be long, its rows go out as soon as they are known whole.
    if (lineBytes_ > kLongLineBytes) held_.erase(0, WriteRows(held_, false));
}

void TViewerTextWriter::EndHeldLine() {
    if (longLines_) {
        if (lineBytes_ > kLongLineBytes) {
            WriteRows(held_, true);
            longLines_->push_back({lines_ - 1, rowsWritten_});
        } else {
            WriteWidened(held_);
        }
    }
    held_.clear();
    lineOpen_ = false;
}

// Writes the rows of `rest`, the part of a long line not yet written, and returns how much
// of it they took. Unless the line ends with `rest`, only rows followed by more than
// kViewerRowBytes are written, which RowEnd cuts just as it would on the whole line.
std::size_t TViewerTextWriter::WriteRows(std::string_view rest, bool lineEnds) {
    std::size_t start = 0;
    while (start < rest.size() && (lineEnds || rest.size() - start > kViewerRowBytes)) {
        const std::size_t end = RowEnd(rest, start);
        if (rowsWritten_++ > 0) Append("\n", 1);
        WriteWidened(rest.substr(start, end - start));
        start = end;
    }
    return start;
}

void TViewerTextWriter::WriteWidened(std::string_view text) {
    static constexpr char kTabSpaces[] = "    ";
    static_assert(sizeof(kTabSpaces) - 1 == kViewerTabSize);
    // Runs without tabs go in one piece; most lines hold none.
    for (std::size_t start = 0;;) {
        const std::size_t tab = text.find('\t', start);
        const std::size_t end = tab == std::string_view::npos ? text.size() : tab;
        Append(text.data() + start, end - start);
        if (tab == std::string_view::npos) break;
        Append(kTabSpaces, kViewerTabSize);
        start = tab + 1;
    }
}

void TViewerTextWriter::Append(const char* data, std::size_t size) {
    while (size > 0) {
        const std::size_t taken = std::min(size, pieceSize_ - std::min(piece_.size(), pieceSize_));
        piece_.append(data, taken);
        data += taken;
        size -= taken;
        if (piece_.size() >= pieceSize_) {
            sink_(piece_);
            piece_.clear();
        }
    }
}

std::size_t WriteViewerText(std::string_view fileBytes, const std::function<void(std::string_view)>& sink,
                            std::size_t pieceSize, std::vector<TLongLine>* longLines) {
    TViewerTextWriter writer(sink, pieceSize, longLines);
    writer.Feed(ContentBeforeNul(fileBytes));
    return writer.Finish();
}

TViewerText ViewerTextFromBytes(std::string_view fileBytes) {
    TViewerText result;
    result.lineCount = WriteViewerText(fileBytes, [&](std::string_view piece) { result.text.append(piece); });
    return result;
}

}  // namespace fif
