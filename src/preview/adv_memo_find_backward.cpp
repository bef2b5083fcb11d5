// The viewer's backward find, the mirror of FindTextFromCursor.
#include "platform/qt_text.h"
#include "preview/adv_memo.h"
#include "preview/preview_find.h"
#include "search/text_match.h"

#include <algorithm>

namespace fif {

long TAdvMemo::FindTextBackwardFromCursor(const QString& text) {
    if (text.isEmpty() || loading_) return -1;
    const FoldedPattern pattern(BytesFromText(text));

    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    long selectionStart = std::min(caret, anchor);
    long selectionEnd = std::max(caret, anchor);
    if (selectionCleared_ && caret == clearedCaret_ && anchor == clearedAnchor_) selectionStart = selectionEnd = 0;

    // Before the selection when it lies on the cursor's line, else the whole of that line.
    long line = LineOfPosition(caret);
    long before = LineLength(line);
    if (LineOfPosition(selectionStart) == line && LineOfPosition(selectionEnd) == line)
        before = ColumnOfPosition(selectionStart);

    long start = -1, end = -1;
    const std::string_view document = DocumentText();
    if (rows_.Empty()) {
        // Each line is one row of the editor's text: the text up to there is searched whole.
        const std::size_t found =
            FindLastAtCharacterStart(pattern, document, static_cast<std::size_t>(PositionOf(line, before)));
        if (found != std::string_view::npos) {
            start = static_cast<long>(found);
            end = start + static_cast<long>(pattern.Size());
        }
    } else {
        // Lines held as rows are searched joined, line by line.
        for (; line >= 0 && start < 0; --line, before = -1) {
            const std::string bytes = LineBytes(line);
            const std::size_t found =
                FindLastAtCharacterStart(pattern, bytes, before < 0 ? bytes.size() : static_cast<std::size_t>(before));
            if (found == std::string_view::npos) continue;
            start = PositionOf(line, static_cast<long>(found));
            end = PositionOf(line, static_cast<long>(found + pattern.Size()), true);
        }
    }
    if (start < 0) {
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
        selectionCleared_ = true;
        clearedCaret_ = clearedAnchor_ = caret;
        return -1;
    }
    SelectMatch(start, end);
    NotifyIfCursorMoved();
    // The match's place in the file's lines joined, as FindTextFromCursor gives it.
    return start - (SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)) - LineOfPosition(start));
}

}  // namespace fif
