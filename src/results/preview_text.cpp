/*
 * Turns a file's bytes into the viewer's text: the part ContentBeforeNul keeps is split by
 * ForEachLine, tabs become kViewerTabSize spaces, and, when a long-line list is given, lines over
 * kLongLineBytes are broken into rows. WriteViewerText hands the text to the sink in full pieces
 * of pieceSize bytes plus a shorter last one, and returns the number of source lines.
 * ViewerTextFromBytes joins all pieces into one string.
 */
#include "results/preview_text.h"

#include "text/text_rules.h"

namespace fif {

// Backs off from a full row to just after an ASCII byte, at most half a row back. With 100-byte
// rows and start 0, ends 100 down to 51 are tried; if none follows an ASCII byte, the row is cut
// at 100.
std::size_t RowEnd(std::string_view line, std::size_t start) {
    // The rest fits in one row; callers keep start below the line's size, so the subtraction
    // cannot wrap.
    if (line.size() - start <= kViewerRowBytes) return line.size();
    // After an ASCII byte a character begins, in UTF-8 and in the double-byte code page.
    const std::size_t target = start + kViewerRowBytes;
    for (std::size_t end = target; end > start + kViewerRowBytes / 2; --end)
        if (static_cast<unsigned char>(line[end - 1]) < 0x80) return end;
    return target;
}

std::size_t WriteViewerText(std::string_view fileBytes, const std::function<void(std::string_view)>& sink,
                            std::size_t pieceSize, std::vector<TLongLine>* longLines) {
    std::string piece;
    piece.reserve(pieceSize + kViewerTabSize);
    const auto append = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const std::size_t room = pieceSize > piece.size() ? pieceSize - piece.size() : 0;
            const std::size_t taken = size < room ? size : room;
            piece.append(data, taken);
            data += taken;
            size -= taken;
            // A piece is sent as soon as it is full, so only the final piece can be shorter.
            if (piece.size() >= pieceSize) {
                sink(piece);
                piece.clear();
            }
        }
    };
    static constexpr char kTabSpaces[] = "    ";
    static_assert(sizeof(kTabSpaces) - 1 == kViewerTabSize);

    const auto appendWidened = [&](std::string_view text) {
        // Runs without tabs go in one piece; most lines hold none.
        for (std::size_t start = 0;;) {
            const std::size_t tab = text.find('\t', start);
            const std::size_t end = tab == std::string_view::npos ? text.size() : tab;
            append(text.data() + start, end - start);
            if (tab == std::string_view::npos) break;
            append(kTabSpaces, kViewerTabSize);
            start = tab + 1;
        }
    };

    std::size_t lines = 0;
    ForEachLine(ContentBeforeNul(fileBytes), [&](std::string_view line) {
        // A newline goes before every line but the first, so the text has no trailing newline.
        if (lines++ > 0) append("\n", 1);
        if (!longLines || line.size() <= kLongLineBytes) {
            appendWidened(line);
            return;
        }
        std::size_t rows = 0;
        for (std::size_t start = 0; start < line.size();) {
            const std::size_t end = RowEnd(line, start);
            // The rows of one broken line are joined by newlines too, while the returned count
            // still counts it as one line.
            if (rows++ > 0) append("\n", 1);
            appendWidened(line.substr(start, end - start));
            start = end;
        }
        // The zero-based source line and how many rows it became.
        longLines->push_back({lines - 1, rows});
    });
    if (!piece.empty()) sink(piece);
    return lines;
}

TViewerText ViewerTextFromBytes(std::string_view fileBytes) {
    TViewerText result;
    result.lineCount = WriteViewerText(fileBytes, [&](std::string_view piece) { result.text.append(piece); });
    return result;
}

}  // namespace fif
