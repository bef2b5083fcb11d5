// The preview's text of a file against the plain model: the lines by the line rule, each
// tab widened to four spaces; a line over kLongLineBytes held as rows, each cut between
// two UTF-8 characters (after an ASCII byte where one lies in the row's second half), the
// rows joined giving the line; the same text whether the file comes whole or in parts cut
// anywhere; the columns of a file shown decoded from code page 949 counting its bytes;
// and the row map's way from rows to lines and back, and from lines and columns to
// positions of the viewer's text and back.

#include "plain_model.h"
#include "platform/cp949.h"
#include "preview/preview_cp949.h"
#include "preview/preview_rows.h"
#include "preview/preview_text.h"

#include <algorithm>
#include <cstdlib>

using namespace fif;

namespace {

std::string Widened(std::string_view line) {
    std::string out;
    for (const char c : line) out += c == '\t' ? std::string(kViewerTabSize, ' ') : std::string(1, c);
    return out;
}

std::vector<std::string> Rows(std::string_view text) {
    std::vector<std::string> rows(1);
    for (const char c : text) {
        if (c == '\n')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    return rows;
}

// Where the rows of a long line begin: each a character start, each row at most
// kViewerRowBytes, ending after the last ASCII byte of its second half when there is one.
std::vector<std::size_t> CheckedRowStarts(std::string_view line) {
    std::vector<bool> starts(line.size() + 1, false);
    for (std::size_t pos = 0; pos < line.size(); pos += std::max<std::size_t>(1, model::WellFormedLength(line, pos)))
        starts[pos] = true;
    starts[line.size()] = true;
    std::vector<std::size_t> rowStarts;
    for (std::size_t start = 0; start < line.size();) {
        rowStarts.push_back(start);
        const std::size_t end = RowEnd(line, start);
        if (end <= start || end - start > kViewerRowBytes || !starts[end]) std::abort();
        if (line.size() - start > kViewerRowBytes) {
            std::size_t lastAscii = 0;
            for (std::size_t at = start + kViewerRowBytes / 2 + 1; at <= start + kViewerRowBytes; ++at)
                if (static_cast<unsigned char>(line[at - 1]) < 0x80) lastAscii = at;
            if (lastAscii != 0 && end != lastAscii) std::abort();
            if (lastAscii == 0 && end - start < kViewerRowBytes - 3) std::abort();  // back by one character at most
        }
        start = end;
    }
    return rowStarts;
}

// The rows of the viewer's text as the editor places them: joined by one LF each.
class TJoinedRows : public TRowPositions {
public:
    explicit TJoinedRows(const std::vector<std::string>& rows) {
        long at = 0;
        for (const std::string& row : rows) {
            starts_.push_back(at);
            ends_.push_back(at + static_cast<long>(row.size()));
            at = ends_.back() + 1;
        }
    }
    long RowStart(long row) const override { return starts_[static_cast<std::size_t>(row)]; }
    long RowEnd(long row) const override { return ends_[static_cast<std::size_t>(row)]; }
    long RowOfPosition(long position) const override {
        return static_cast<long>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) - 1;
    }

private:
    std::vector<long> starts_, ends_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // A file of the fuzzer's bytes with a run of one of its pieces in the middle, long
    // enough to be held as rows when it has no line end.
    const std::string head = input.ConsumeRandomLengthString(64);
    const std::string piece = input.ConsumeRandomLengthString(16);
    const std::size_t runBytes = input.ConsumeIntegralInRange<std::size_t>(0, kLongLineBytes + 3 * kViewerRowBytes);
    const std::size_t pieceSize = input.ConsumeIntegralInRange<std::size_t>(1, 5000);
    const std::vector<std::uint16_t> cuts = model::TakeCuts(input);
    const std::string tail = input.ConsumeRemainingBytesAsString();
    std::string file = head;
    while (!piece.empty() && file.size() < head.size() + runBytes) file += piece;
    file += tail;

    // What the viewer shows: the content, decoded when it is code page 949.
    const std::string content(model::Content(file));
    const std::optional<std::string> decoded = Cp949ShownText(content);
    if (decoded && model::IsUtf8(content)) std::abort();
    const std::string shown = decoded ? *decoded : content;

    std::string text;
    std::vector<TLongLine> longLines;
    const std::size_t lineCount = WriteViewerText(
        shown, [&](std::string_view part) { text.append(part); }, pieceSize, &longLines);

    // In parts cut anywhere, the same.
    std::string partsText;
    std::vector<TLongLine> partsLongLines;
    TViewerTextWriter writer([&](std::string_view part) { partsText.append(part); }, pieceSize, &partsLongLines);
    for (const std::string_view part : model::Parts(shown, cuts)) writer.Feed(part);
    if (writer.Finish() != lineCount || partsText != text || partsLongLines.size() != longLines.size()) std::abort();
    for (std::size_t i = 0; i < longLines.size(); ++i)
        if (partsLongLines[i].line != longLines[i].line || partsLongLines[i].rows != longLines[i].rows) std::abort();

    const std::vector<std::string> lines = model::Lines(shown);
    const std::vector<std::string> fileLines = model::Lines(content);
    if (lineCount != lines.size() || fileLines.size() != lines.size()) std::abort();
    if (lineCount == 0 && !text.empty()) std::abort();
    const std::vector<std::string> rows = lineCount == 0 ? std::vector<std::string>() : Rows(text);

    std::size_t row = 0, longLine = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        std::size_t count = 1;
        if (lines[line].size() > kLongLineBytes) {
            const std::vector<std::size_t> starts = CheckedRowStarts(lines[line]);
            if (longLine >= longLines.size() || longLines[longLine].line != line) std::abort();
            count = longLines[longLine++].rows;
            if (count != starts.size() || count < 2) std::abort();
        }
        if (row + count > rows.size()) std::abort();
        std::string joined;
        long column = 0;
        for (std::size_t i = 0; i < count; ++i) {
            joined += rows[row + i];
            column += Cp949Column(rows[row + i]);
        }
        if (joined != Widened(lines[line])) std::abort();
        // Shown decoded, a line's columns count the bytes of the file's line.
        if (decoded && column != static_cast<long>(Widened(fileLines[line]).size())) std::abort();
        row += count;
    }
    if (row != rows.size() || longLine != longLines.size()) std::abort();

    // Rows to lines and back.
    const TViewerRowMap map(longLines);
    if (static_cast<long>(rows.size()) != static_cast<long>(lineCount) + map.ExtraRows()) std::abort();
    std::size_t nextLong = 0;
    for (long line = 0; line < static_cast<long>(lineCount); ++line) {
        const long first = map.FirstRowOf(line);
        for (long i = 0; i < map.RowsOf(line); ++i)
            if (map.LineOfRow(first + i) != line) std::abort();
        if (line + 1 < static_cast<long>(lineCount) && map.FirstRowOf(line + 1) != first + map.RowsOf(line))
            std::abort();
        while (nextLong < longLines.size() && static_cast<long>(longLines[nextLong].line) < line) ++nextLong;
        const long expected = nextLong < longLines.size() ? static_cast<long>(longLines[nextLong].line) : -1;
        if (map.NextLongLine(line) != expected) std::abort();
    }

    // A line and a column to a position and back, either side of a border between rows;
    // each line's length; the long line before each line.
    const TJoinedRows positions(rows);
    long previousLong = -1;
    for (long line = 0; line < static_cast<long>(lineCount); ++line) {
        const long length = map.LineLength(positions, line);
        if (length != static_cast<long>(Widened(lines[static_cast<std::size_t>(line)]).size())) std::abort();
        if (map.PreviousLongLine(line) != previousLong) std::abort();
        if (map.RowsOf(line) > 1) previousLong = line;
        // Every column of a short line; of a long one each border between rows and the
        // columns beside it, and some between.
        std::vector<long> columns;
        for (long column = 0; column <= length; column += std::max(1L, length / 64)) columns.push_back(column);
        columns.push_back(length);
        for (long i = 1; i < map.RowsOf(line); ++i)
            for (const long beside : {-1L, 0L, 1L}) columns.push_back(map.RowColumn(positions, line, i) + beside);
        for (const long column : columns) {
            for (const bool atRowEnd : {false, true}) {
                const long position = map.PositionOf(positions, line, column, atRowEnd);
                const TViewerRowMap::TLineColumn back = map.LineColumnOf(positions, position);
                if (back.line != line || back.column != column) std::abort();
            }
        }
    }

    // Decoded text goes back to the file's bytes.
    if (decoded && cp949::FromUtf8(*decoded) != content) std::abort();
    return 0;
}
