#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QLineEdit;

namespace fif {

class TAdvCustomMemoStyler;
class TAdvMemo;

// The preview pane's behaviour behind the window's three handlers: showing the file of a
// result row, find-next, and the cursor status. The window forwards its handlers here;
// the pane holds no widgets of its own and touches only those it is given.
class TPreviewPane {
public:
    // The syntax style for a file extension with its dot (".pas"), or null.
    using StyleLookup = std::function<TAdvCustomMemoStyler*(std::string_view extension)>;
    // Writes the cursor's status panel.
    using StatusSetter = std::function<void(const QString&)>;
    // Tells the user why a file could not be shown (the window's error box).
    using FailureReporter = std::function<void(const QString& message)>;

    TPreviewPane(TAdvMemo* memo, QLineEdit* findNextEdit, StyleLookup styleLookup, StatusSetter setStatus,
                 FailureReporter reportFailure);

    // A mouse release over the result list with a focused row (the window checks that
    // there is one): copies the search text into the find-next box, loads folder + name in
    // the style its extension picks, and selects the first occurrence, giving the viewer
    // the focus when there is one. A load that fails is reported ("Cannot open file
    // "<path>". <reason>") and leaves the shown text as it was, in its own style. A large
    // file is loaded after this returns (see TAdvMemo::LoadFromFile), and the find or the
    // report follows its load.
    void ShowRecord(const std::string& fileName, const std::string& folder, const QString& searchText);

    // The find-next button: finds the find-next box's text from the cursor on, giving the
    // viewer the focus when found. True when found.
    bool FindNext();
    // The same backwards (TAdvMemo::FindTextBackwardFromCursor).
    bool FindPrevious();

    // The viewer's cursor moved: writes "line / lines - column" into the status panel.
    void CursorChanged();

private:
    bool FindAndFocus(int options);

    TAdvMemo* memo_;
    QLineEdit* findNextEdit_;
    StyleLookup styleLookup_;
    StatusSetter setStatus_;
    FailureReporter reportFailure_;
};

}  // namespace fif
