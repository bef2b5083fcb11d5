/*
 * Cell delegate of the result list: initStyleOption takes the focus frame off every cell and, for
 * a selected row while its view lacks the keyboard focus, swaps in the colours given to
 * SetInactiveColors. IsTextCutOff lays the cell out through that same initStyleOption and compares
 * its text width with the visible part of the cell; helpEvent uses it to show the full text as a
 * tooltip or hide any tooltip.
 */
#include "results/result_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace fif {

TResultDelegate::TResultDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TResultDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    const bool viewHasFocus = option->widget != nullptr && option->widget->hasFocus();
    // Unselected cells, and every cell while the view has focus, keep the style's colours.
    if (!(option->state & QStyle::State_Selected) || viewHasFocus) return;
    // Both groups are set, since a list without focus inside an active window paints with the
    // Active group.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (inactive_.isValid()) option->palette.setColor(group, QPalette::Highlight, inactive_);
        if (inactiveText_.isValid()) option->palette.setColor(group, QPalette::HighlightedText, inactiveText_);
    }
}

bool TResultDelegate::IsTextCutOff(const QStyleOptionViewItem& option, const QModelIndex& index,
                                   const QAbstractItemView& view) const {
    QStyleOptionViewItem cell = option;
    // The copy gets its text and font metrics only from initStyleOption.
    initStyleOption(&cell, index);
    if (cell.text.isEmpty()) return false;
    const QStyle* style = view.style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, &view);
    // Clipped to the viewport, so a cell running past the list's edge counts as cut off.
    const QRect shown = textRect.intersected(view.viewport()->rect());
    // The style keeps this margin on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // With a metric of 2 the margin is 3: a 120-pixel text needs 126, so a shown width of 125
    // gives a tooltip.
    const int needed = cell.fontMetrics.horizontalAdvance(cell.text) + 2 * margin;
    return needed > shown.width();
}

bool TResultDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    if (IsTextCutOff(option, index, *view)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), option.rect);
    } else {
        // Hides a tooltip still showing for another cell.
        QToolTip::hideText();
    }
    // Handled either way, so the base class shows no tooltip of its own.
    return true;
}

}  // namespace fif
