#pragma once

#include "results/result_inc_search.h"
#include "search/search_host.h"

#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTableView>

#include <string>

namespace fif {

class TResultDelegate;
class TResultFilterProxy;
class TResultHeader;
class TResultModel;

// The result list: one row per file found, with the columns "File Name" and "Path".
// The worker appends records through TResultView; the user sorts by a header click,
// filters by the values of a column with its header's filter button, focuses one whole
// row at a time with the mouse, the arrow keys, Home and End or by typing the start of a
// name, and reads a cut-off cell in its tooltip. Records keep the index of the order in
// which they were appended whatever the user sorts or filters, and a row is only ever
// focused by the user. The focused row carries a dotted frame while the list has the
// keyboard focus. Ctrl+C copies its full path; a row dragged away carries its file.
//
// Sideways the list scrolls only as far as the widest path reaches, so that scrolled all
// the way some text is still in view, and only when the user scrolls it or moves the
// focus across the columns; emptying it brings it back to the left end.
class TResultGrid : public QTableView, public TResultView {
    Q_OBJECT

public:
    static constexpr int kFileNameColumn = 0;
    static constexpr int kPathColumn = 1;

    // Shown in the list's body while no row is shown.
    static const QString& NoDataText();

    explicit TResultGrid(QWidget* parent = nullptr);
    ~TResultGrid() override;

    // TResultView: `text` is in the system code page; Value() gives back exactly those bytes.
    void AppendRecord() override;
    int RecordCount() const override;
    void SetValue(int record, int item, const std::string& text) override;

    // Removes every record; afterwards no row is focused. Sorting and filters stay.
    void Clear();
    // The number of rows that pass the filters, counting the records just appended that
    // the list will show within a few milliseconds.
    int RowsShown() const;
    // Shows the records appended so far at once. The list shows new records in batches,
    // within TResultModel::kAnnounceDelayMs of their appending, to keep long searches cheap.
    void ShowAppendedRecords();
    // The record index of the focused row, or -1 when no row is focused.
    int FocusedRecord() const;
    // The bytes of item `item` (0 name, 1 folder) of record `record`; empty when out of range.
    std::string Value(int record, int item) const;
    // The folder followed by the name: the file's full path.
    std::string FullPath(int record) const;

    // The font, and if valid the text colour, of the column headers.
    void SetHeaderStyle(const QFont& font, const QColor& textColor = QColor());
    // The background of the focused row while the list lacks the keyboard focus, and if
    // valid its text colour.
    void SetInactiveStyle(const QColor& background, const QColor& textColor = QColor());

    // Column filters, as the header's drop-downs set them: only rows whose text in
    // `column` is one of `values` are shown.
    void SetColumnFilter(int column, const QStringList& values);
    void ClearColumnFilter(int column);
    bool IsColumnFiltered(int column) const;

    TResultHeader& Header() const { return *header_; }
    TResultFilterProxy& Proxy() const { return *proxy_; }

signals:
    // The focused row moved onto another record (-1: onto no row), whatever moved it:
    // the mouse, the keyboard, incremental search, sorting, filtering or Clear().
    void FocusedRecordChanged(int record);
    // The left mouse button was double-clicked over the rows or the empty part of the list.
    void DblClick();
    // A mouse button was released over a row, a column header or the empty part of the list.
    void MouseUp(Qt::MouseButton button);
    // The focused row's menu is asked for, to be shown at `at` (global coordinates): by
    // the right button released over a row (after MouseUp), the Menu key or Shift+F10.
    void ContextMenuRequested(const QPoint& at);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void ConfigureColumns();
    void SizeRowsToFont();
    void WatchRowChanges();
    void CheckFocusedRecord();
    void OpenColumnFilter(int column, const QRect& below);
    static bool IsSearchCharacter(const QKeyEvent& event);
    void SearchTyped(const QString& typed);
    bool CommandKey(const QKeyEvent& event);
    QPoint MenuPlace() const;
    void StartFileDrag();
    void PaintFocusFrame();
    void MeasurePath(int record);
    void MeasureAllPaths();

    TResultModel* store_;
    TResultFilterProxy* proxy_;
    TResultHeader* header_;
    TResultDelegate* delegate_;
    TResultIncSearch incSearch_;
    QElapsedTimer typingClock_;
    int lastFocusedRecord_ = -1;  // the record last reported by FocusedRecordChanged
    int modelChangesRunning_ = 0;  // > 0 between an "about to" signal of the view's model and its end
    int widestPath_ = 0;           // in pixels, of the folders set so far
    std::string lastMeasuredFolder_;  // records come folder by folder: each folder is measured once
    bool followColumn_ = false;       // a key moves the focus across the columns: the view follows sideways
    bool dragArmed_ = false;          // the left button went down on a row: moving it far enough drags the file
    bool dragged_ = false;            // the row pressed last was dragged away: its release is no click
    QPoint dragFrom_;
};

}  // namespace fif
