#include "results/result_grid.h"

#include "platform/path_transfer.h"
#include "results/result_delegate.h"
#include "results/result_filter_popup.h"
#include "results/result_filter_proxy.h"
#include "results/result_header.h"
#include "results/result_model.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <utility>

namespace fif {
namespace {

constexpr int kFileNameWidth = 217;
constexpr int kPathWidth = 826;
constexpr int kNoDataTopMargin = 8;
constexpr int kRowPadding = 2;  // above and below the text of a row
constexpr int kPathSlack = 8;   // room right of the widest path when scrolled all the way
constexpr int kDragLabelPadding = 4;

}  // namespace

const QString& TResultGrid::NoDataText() {
    static const QString text = QStringLiteral("<데이타 없음>");
    return text;
}

TResultGrid::TResultGrid(QWidget* parent)
    : QTableView(parent),
      store_(new TResultModel(this)),
      proxy_(new TResultFilterProxy(*store_, this)),
      header_(new TResultHeader(this)),
      delegate_(new TResultDelegate(this)),
      incSearch_(QApplication::keyboardInputInterval()) {
    typingClock_.start();
    WatchRowChanges();  // before the view's own handlers, so that they run inside the watch
    setHorizontalHeader(header_);
    setModel(proxy_);
    setItemDelegate(delegate_);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TResultGrid::CheckFocusedRecord);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);  // Tab leaves the list, as it does every other control
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    ConfigureColumns();

    header_->SetFilterStateSource([this](int column) { return proxy_->IsColumnFiltered(column); });
    connect(header_, &TResultHeader::FilterButtonClicked, this, &TResultGrid::OpenColumnFilter);
    connect(header_, &TResultHeader::MouseReleased, this, &TResultGrid::MouseUp);
    connect(proxy_, &TResultFilterProxy::ColumnFiltersChanged, header_->viewport(), qOverload<>(&QWidget::update));
}

TResultGrid::~TResultGrid() = default;

void TResultGrid::ConfigureColumns() {
    // No row indicator; every row has the same fixed height, which keeps a long list cheap.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SizeRowsToFont();

    header_->setSectionsClickable(true);  // a click sorts
    header_->setSectionsMovable(false);
    header_->setStretchLastSection(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setHighlightSections(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(kFileNameColumn, kFileNameWidth);
    setColumnWidth(kPathColumn, kPathWidth);

    // The rows stay in the order found until the user clicks a header; enabling sorting
    // would otherwise sort by the first column at once.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
}

void TResultGrid::SizeRowsToFont() {
    // The hidden row header would keep Qt's default section of 30 pixels; rows are as high
    // as their text and a little air, as a desktop list's are.
    const int height = fontMetrics().height() + 2 * kRowPadding;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void TResultGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        SizeRowsToFont();
        MeasureAllPaths();
    }
}

void TResultGrid::WatchRowChanges() {
    // The focused record is checked whenever the focus or the rows shown may have changed,
    // but only once a change of the rows has ended: the base view moves the focus off a
    // row that is about to go while it is still counted.
    auto begin = [this] { ++modelChangesRunning_; };
    auto end = [this] {
        if (modelChangesRunning_ > 0) --modelChangesRunning_;
        CheckFocusedRecord();
    };
    connect(proxy_, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, end);
    connect(proxy_, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, end);
    connect(proxy_, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, end);
    connect(proxy_, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(proxy_, &QAbstractItemModel::modelReset, this, end);
}

void TResultGrid::CheckFocusedRecord() {
    if (modelChangesRunning_ > 0) return;
    const int record = FocusedRecord();
    if (record == lastFocusedRecord_) return;
    lastFocusedRecord_ = record;
    emit FocusedRecordChanged(record);
}

void TResultGrid::AppendRecord() { store_->AppendRecord(); }

int TResultGrid::RecordCount() const { return store_->RecordCount(); }

void TResultGrid::SetValue(int record, int item, const std::string& text) {
    store_->SetValue(record, item, text);
    if (item == kPathColumn) MeasurePath(record);
}

void TResultGrid::Clear() {
    incSearch_.Reset();
    store_->Clear();
    widestPath_ = 0;
    lastMeasuredFolder_.clear();
    horizontalScrollBar()->setValue(0);  // the header follows
    updateGeometries();
}

void TResultGrid::MeasurePath(int record) {
    const std::string_view folder = store_->Bytes(record, kPathColumn);
    if (folder == lastMeasuredFolder_) return;
    lastMeasuredFolder_ = folder;
    const int width = fontMetrics().horizontalAdvance(store_->Text(record, kPathColumn));
    if (width <= widestPath_) return;
    widestPath_ = width;
    updateGeometries();
}

void TResultGrid::MeasureAllPaths() {
    widestPath_ = 0;
    lastMeasuredFolder_.clear();
    for (int record = 0; record < store_->RecordCount(); ++record) MeasurePath(record);
    updateGeometries();
}

void TResultGrid::updateGeometries() {
    QTableView::updateGeometries();
    // Beyond the widest path the "Path" column is empty: scrolled all the way, the widest
    // path ends at the right edge instead of every row showing nothing.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + kPathSlack;
    const int reach = std::min(header_->length(), header_->sectionPosition(kPathColumn) + widestPath_ + margins);
    QScrollBar* sideways = horizontalScrollBar();
    const int maximum = std::max(0, reach - viewport()->width());
    if (maximum < sideways->maximum()) sideways->setMaximum(maximum);
}

void TResultGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The whole row is focused: the view goes up or down to it, not sideways to a cell,
    // unless a key moved the focus to another column.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (!followColumn_) horizontalScrollBar()->setValue(sideways);
}

int TResultGrid::RowsShown() const {
    int shown = proxy_->rowCount();
    for (int record = store_->AnnouncedCount(); record < store_->RecordCount(); ++record) {
        if (proxy_->AcceptsRecord(record)) ++shown;
    }
    return shown;
}

void TResultGrid::ShowAppendedRecords() { store_->AnnounceAppended(); }

int TResultGrid::FocusedRecord() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

std::string TResultGrid::Value(int record, int item) const { return store_->Value(record, item); }

std::string TResultGrid::FullPath(int record) const {
    return Value(record, kPathColumn) + Value(record, kFileNameColumn);
}

void TResultGrid::SetHeaderStyle(const QFont& font, const QColor& textColor) {
    header_->setFont(font);
    if (textColor.isValid()) {
        QPalette palette = header_->palette();
        palette.setColor(QPalette::ButtonText, textColor);
        palette.setColor(QPalette::WindowText, textColor);
        palette.setColor(QPalette::Text, textColor);
        header_->setPalette(palette);
    }
}

void TResultGrid::SetInactiveStyle(const QColor& background, const QColor& textColor) {
    delegate_->SetInactiveColors(background, textColor);
    viewport()->update();
}

void TResultGrid::SetColumnFilter(int column, const QStringList& values) {
    proxy_->SetColumnFilter(column, QSet<QString>(values.begin(), values.end()));
}

void TResultGrid::ClearColumnFilter(int column) { proxy_->ClearColumnFilter(column); }

bool TResultGrid::IsColumnFiltered(int column) const { return proxy_->IsColumnFiltered(column); }

void TResultGrid::OpenColumnFilter(int column, const QRect& below) {
    auto* popup = new TResultFilterPopup(*proxy_, column, this);
    popup->ShowBelow(below);
}

bool TResultGrid::IsSearchCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event.text();
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (!c.isPrint()) return false;  // Enter, Tab, Backspace, Esc and the like
    }
    return true;
}

void TResultGrid::SearchTyped(const QString& typed) {
    // The searched column is the one of the focused cell: "File Name" unless the user
    // moved to "Path".
    const int column = currentIndex().column() == kPathColumn ? kPathColumn : kFileNameColumn;
    const int row = incSearch_.Type(typed, typingClock_.elapsed(), proxy_->rowCount(), [this, column](int r) {
        return QStringView(store_->Text(proxy_->RecordOfRow(r), column));
    });
    if (row < 0) return;
    const QModelIndex target = proxy_->index(row, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

// The keys that act on the focused row: Ctrl+C copies its full path (the base view would
// copy the focused cell's text), the Menu key and Shift+F10 ask for its menu.
bool TResultGrid::CommandKey(const QKeyEvent& event) {
    const bool menu = event.key() == Qt::Key_Menu ||
                      (event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier);
    if (!menu && !event.matches(QKeySequence::Copy)) return false;
    const int record = FocusedRecord();
    if (record < 0) return true;
    if (menu)
        emit ContextMenuRequested(MenuPlace());
    else
        CopyToClipboard(FullPath(record));
    return true;
}

// Under the focused row's name, as far as it is in view.
QPoint TResultGrid::MenuPlace() const {
    const QRect row = visualRect(currentIndex().siblingAtColumn(kFileNameColumn)).intersected(viewport()->rect());
    const QPoint place = row.isValid() ? row.bottomLeft() + QPoint(row.height() / 2, 0) : viewport()->rect().center();
    return viewport()->mapToGlobal(place);
}

void TResultGrid::keyPressEvent(QKeyEvent* event) {
    if (CommandKey(*event)) {
        event->accept();
        return;
    }
    if (IsSearchCharacter(*event)) {
        SearchTyped(event->text());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && !incSearch_.Prefix().isEmpty()) {
        incSearch_.Reset();
        event->accept();
        return;
    }
    // Any other key, an arrow key above all, only moves the focus and ends the search.
    incSearch_.Reset();
    followColumn_ = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    QTableView::keyPressEvent(event);
    followColumn_ = false;
}

void TResultGrid::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = event->position().toPoint();
    dragArmed_ = event->button() == Qt::LeftButton && indexAt(dragFrom_).isValid();
    dragged_ = false;
    QTableView::mousePressEvent(event);
}

void TResultGrid::mouseMoveEvent(QMouseEvent* event) {
    // With the left button down the base view would move the focus to the row under the
    // mouse and scroll towards it, sideways too. Here a row pressed and moved far enough
    // is dragged away instead, and nothing else moves.
    if (!(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (dragArmed_ &&
        (event->position().toPoint() - dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
        dragArmed_ = false;
        dragged_ = true;
        StartFileDrag();
    }
}

void TResultGrid::StartFileDrag() {
    const int record = FocusedRecord();
    if (record < 0) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(PathMimeData(FullPath(record)));
    // The file's name on the row's colours goes with the mouse.
    const QString& name = store_->Text(record, kFileNameColumn);
    const QSize size(fontMetrics().horizontalAdvance(name) + 2 * kDragLabelPadding,
                     fontMetrics().height() + 2 * kDragLabelPadding);
    QPixmap label(size);
    label.fill(palette().color(QPalette::Highlight));
    QPainter painter(&label);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(label.rect(), Qt::AlignCenter, name);
    painter.end();
    drag->setPixmap(label);
    // Copied or linked, never moved: the program leaves the user's files where they are.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void TResultGrid::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    dragArmed_ = false;
    QTableView::mouseReleaseEvent(event);
    // Where the drag's end comes back as a release, it is none over the list.
    if (std::exchange(dragged_, false)) return;
    emit MouseUp(button);
    if (button == Qt::RightButton && onRow && FocusedRecord() >= 0)
        emit ContextMenuRequested(event->globalPosition().toPoint());
}

void TResultGrid::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The right button's menu comes with its release, after the preview has loaded.
    if (event->reason() == QContextMenuEvent::Mouse) return;
    if (FocusedRecord() >= 0) emit ContextMenuRequested(MenuPlace());
}

void TResultGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    QTableView::mouseDoubleClickEvent(event);
    if (button == Qt::LeftButton) emit DblClick();
}

void TResultGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (hasFocus()) PaintFocusFrame();
    if (proxy_->rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(0, kNoDataTopMargin, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     NoDataText());
}

// A dotted frame inside the focused row, as far as the row is in view.
void TResultGrid::PaintFocusFrame() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const QRect row = visualRect(current.siblingAtColumn(kFileNameColumn))
                          .united(visualRect(current.siblingAtColumn(kPathColumn)))
                          .intersected(viewport()->rect());
    if (row.width() < 4 || row.height() < 4) return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
    painter.drawRect(row.adjusted(1, 1, -2, -2));
}

void TResultGrid::focusInEvent(QFocusEvent* event) {
    // The base view would focus the first row when the list gains the keyboard focus while
    // no row is focused (for instance when the window is activated again during a search).
    // Here only the user's click, key or typed name focuses a row, so that part is left out.
    QAbstractScrollArea::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->update();  // the focused row leaves its inactive colour
}

void TResultGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();  // the focused row takes its inactive colour
}

QModelIndex TResultGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first and the last row, with Ctrl or without (the base view
    // would go to the first or last cell of the row), in the focused column.
    if (action == MoveHome || action == MoveEnd) {
        const int rows = model()->rowCount();
        if (rows == 0) return {};
        const int column = currentIndex().isValid() ? currentIndex().column() : kFileNameColumn;
        return model()->index(action == MoveHome ? 0 : rows - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags TResultGrid::selectionCommand(const QModelIndex& index, const QEvent*) const {
    // One whole row is selected, and it is the focused one, whatever the modifier keys.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

}  // namespace fif
