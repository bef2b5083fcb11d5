/*
 * Carries the window's preview handlers out on the viewer and find box it is given. ShowRecord
 * fills the find box before loading, so the find run by the load's callback searches for the new
 * text. The find commands read that box on each call, and cursor moves go to the status setter.
 */
#include "preview/preview_pane.h"

#include "preview/adv_memo.h"
#include "preview/preview_status.h"
#include "text/text_rules.h"

#include <QLineEdit>
#include <utility>

namespace fif {

TPreviewPane::TPreviewPane(TAdvMemo* memo, QLineEdit* findNextEdit, StyleLookup styleLookup, StatusSetter setStatus,
                           FailureReporter reportFailure)
    : memo_(memo),
      findNextEdit_(findNextEdit),
      styleLookup_(std::move(styleLookup)),
      setStatus_(std::move(setStatus)),
      reportFailure_(std::move(reportFailure)) {}

void TPreviewPane::ShowRecord(const std::string& fileName, const std::string& folder, const QString& searchText) {
    findNextEdit_->setText(searchText);
    TAdvCustomMemoStyler* style = styleLookup_ ? styleLookup_(NameExtension(fileName)) : nullptr;
    // For a large file the callback may run after this returns; an empty failure means the load
    // succeeded, so the first occurrence is then selected from the cursor.
    memo_->LoadFromFile(folder + fileName, style, [this](const QString& failure) {
        if (failure.isEmpty())
            FindAndFocus(TAdvMemo::kFindForward);
        else if (reportFailure_)
            reportFailure_(failure);
    });
}

bool TPreviewPane::FindNext() { return FindAndFocus(TAdvMemo::kFindForward | TAdvMemo::kFindNext); }

bool TPreviewPane::FindPrevious() {
    if (memo_->FindTextBackwardFromCursor(findNextEdit_->text()) == -1) return false;
    memo_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TPreviewPane::FindAndFocus(int options) {
    if (memo_->FindTextFromCursor(findNextEdit_->text(), options) == -1) return false;
    memo_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TPreviewPane::CursorChanged() {
    if (setStatus_) setStatus_(CursorStatusText(memo_->CursorLine(), memo_->LineCount(), memo_->CursorColumn()));
}

}  // namespace fif
