#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

// Spaces that stand for one tab in the viewer, wherever the tab stands (no tab stops).
inline constexpr int kViewerTabSize = 4;

// Lines longer than this are shown cut into rows of about kViewerRowBytes: the editor lays
// out a whole line whenever it draws any of it, which takes about a second per megabyte.
inline constexpr std::size_t kLongLineBytes = 10'000;
inline constexpr std::size_t kViewerRowBytes = 1'000;

// A line of the file that the viewer holds as several rows.
struct TLongLine {
    std::size_t line;  // the file's line, from 0
    std::size_t rows;  // at least 2
};

// The text the viewer holds for a file.
struct TViewerText {
    std::string text;           // the lines joined by LF, no line end after the last
    std::size_t lineCount = 0;  // 0 for empty content, although the joined text is then ""
};

// Cuts a file's bytes into lines by the same rules as the search (content ends at the
// first NUL; CR, LF and CR LF end a line), so the viewer holds the lines that were
// searched, and widens every tab to kViewerTabSize spaces. No byte is decoded. The text
// goes to `sink` in consecutive pieces of about `pieceSize` bytes, cut anywhere, so that
// a large file need not be copied whole once more. Returns the number of lines.
//
// With `longLines`, each line longer than kLongLineBytes goes to the sink as rows of about
// kViewerRowBytes (before its tabs are widened) joined by LF, each row ending after an
// ASCII byte where one lies in the row's second half, else at kViewerRowBytes moved back
// to the start of the UTF-8 character it falls in, so that no character is cut; the line
// and its number of rows are added to `longLines`, in the order of the lines. The text
// is taken as UTF-8, which the viewer shows: a file in code page 949 is decoded before it
// is written (see Cp949ShownText).
std::size_t WriteViewerText(std::string_view fileBytes, const std::function<void(std::string_view)>& sink,
                            std::size_t pieceSize = std::size_t(1) << 20,
                            std::vector<TLongLine>* longLines = nullptr);

// WriteViewerText fed a file's bytes in parts, as they are read: the same text goes to the
// sink as if the bytes had come at once. The sink receives a view into a buffer that is
// reused once it returns. Holds at most a piece, a line of up to kLongLineBytes, and the
// rest of a row of a longer line.
class TViewerTextWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    TViewerTextWriter(Sink sink, std::size_t pieceSize, std::vector<TLongLine>* longLines);

    // The next bytes of the file, which hold no NUL (the content ends before the first).
    void Feed(std::string_view bytes);
    // The content has ended: hands over what is held and returns the number of lines.
    std::size_t Finish();

private:
    void BeginLine();
    void WriteLine(std::string_view line);          // a line that came whole
    void HoldPartOfLine(std::string_view part);     // a line that goes on in the next bytes
    void EndHeldLine();
    std::size_t WriteRows(std::string_view rest, bool lineEnds);
    void WriteWidened(std::string_view text);
    void Append(const char* data, std::size_t size);

    Sink sink_;
    std::size_t pieceSize_;
    std::vector<TLongLine>* longLines_;
    std::string piece_;
    std::size_t lines_ = 0;
    bool afterCr_ = false;   // the last byte fed was a CR, which an LF would join
    // The line that the last bytes fed left open.
    bool lineOpen_ = false;
    std::string held_;          // its bytes not yet written
    std::size_t lineBytes_ = 0;  // its bytes so far
    std::size_t rowsWritten_ = 0;
};

// Where the row that begins at `start` of `line` ends (see WriteViewerText).
std::size_t RowEnd(std::string_view line, std::size_t start);

// The same text in one piece.
TViewerText ViewerTextFromBytes(std::string_view fileBytes);

}  // namespace fif
