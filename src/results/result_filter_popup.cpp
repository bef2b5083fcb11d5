/*
 * Popup list of check boxes that filters one column of a TResultFilterProxy: "(All)" in row 0,
 * then one item per distinct value of the column. Each check change goes through OnItemChanged,
 * which syncs "(All)" with the values and applies the filter at once. updating_ is set while the
 * code itself changes check states, so those changes are not handled again. The popup deletes
 * itself when closed.
 */
#include "results/result_filter_popup.h"

#include "results/result_filter_proxy.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace fif {
namespace {

constexpr int kMinWidth = 180;
constexpr int kMaxVisibleItems = 16;

// Checkable and selectable, but never editable.
QListWidgetItem* NewCheckItem(const QString& text, Qt::CheckState state, QListWidget* list) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(state);
    return item;
}

}  // namespace

const QString& TResultFilterPopup::AllText() {
    static const QString text = QStringLiteral("(All)");
    return text;
}

TResultFilterPopup::TResultFilterPopup(TResultFilterProxy& proxy, int column, QWidget* parent)
    : QFrame(parent, Qt::Popup), proxy_(proxy), column_(column), list_(new QListWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    list_->setUniformItemSizes(true);

    // Without a filter every value starts checked; with one, only the values it holds.
    const bool filtered = proxy_.IsColumnFiltered(column_);
    const QSet<QString> checked = proxy_.ColumnFilter(column_);
    all_ = NewCheckItem(AllText(), Qt::Checked, list_);
    for (const QString& value : proxy_.DistinctValues(column_)) {
        NewCheckItem(value, (!filtered || checked.contains(value)) ? Qt::Checked : Qt::Unchecked, list_);
    }
    // "(All)" starts partly checked when some values are filtered out.
    UpdateAllItem();
    list_->setCurrentItem(all_);
    // Connected last, so building the items applies nothing.
    connect(list_, &QListWidget::itemChanged, this, &TResultFilterPopup::OnItemChanged);
}

void TResultFilterPopup::ShowBelow(const QRect& anchor) {
    // At least 1, so a zero size hint cannot give a zero height.
    const int rowHeight = std::max(1, list_->sizeHintForRow(0));
    const int rows = std::min(list_->count(), kMaxVisibleItems);
    const int width = std::max(kMinWidth, list_->sizeHintForColumn(0) + 24);
    // With 20 items of 18 pixels, 16 rows show: 288 pixels plus the frames.
    resize(width, rows * rowHeight + 2 * list_->frameWidth() + 2);

    // The popup's right edge lines up with the anchor's, just below it.
    QPoint topLeft(anchor.right() + 1 - this->width(), anchor.bottom() + 1);
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect area = screen->availableGeometry();
        // Kept on the screen; the max keeps the upper bound valid when the popup is wider than the
        // screen.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - this->width())));
        // When it does not fit below, it opens above the anchor, but not above the screen's top.
        if (topLeft.y() + height() > area.bottom() + 1) topLeft.setY(std::max(area.top(), anchor.top() - height()));
    }
    move(topLeft);
    show();
    list_->setFocus();
}

void TResultFilterPopup::keyPressEvent(QKeyEvent* event) {
    // Each check change is applied already, so these keys only close.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TResultFilterPopup::OnItemChanged(QListWidgetItem* item) {
    // Ignores the changes made by SetEveryValue and UpdateAllItem.
    if (updating_) return;
    if (item == all_) {
        // A click on a partly checked "(All)" checks it, and with it every value.
        SetEveryValue(all_->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    }
    UpdateAllItem();
    Apply();
}

void TResultFilterPopup::SetEveryValue(Qt::CheckState state) {
    updating_ = true;
    // Row 0 is "(All)" itself.
    for (int row = 1; row < list_->count(); ++row) list_->item(row)->setCheckState(state);
    updating_ = false;
}

void TResultFilterPopup::UpdateAllItem() {
    int checked = 0;
    for (int row = 1; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked) ++checked;
    }
    const int values = list_->count() - 1;
    // Checked is tested first: 5 values with 3 checked give partly checked, and a list with no
    // values gives checked.
    const Qt::CheckState state =
        checked == values ? Qt::Checked : (checked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    updating_ = true;
    all_->setCheckState(state);
    updating_ = false;
}

void TResultFilterPopup::Apply() {
    // All checked removes the filter instead of storing every value.
    if (all_->checkState() == Qt::Checked) {
        proxy_.ClearColumnFilter(column_);
        return;
    }
    QSet<QString> values;
    for (int row = 1; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked) values.insert(list_->item(row)->text());
    }
    // With nothing checked the set is empty, which shows no rows.
    proxy_.SetColumnFilter(column_, values);
}

}  // namespace fif
