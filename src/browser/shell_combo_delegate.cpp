#include "browser/shell_combo_delegate.h"

namespace fif {
namespace {

constexpr int kIndentPerDepth = 10;

}  // namespace

TShellComboDelegate::TShellComboDelegate(int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight_(itemHeight) {}

void TShellComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + index.data(kDepthRole).toInt() * kIndentPerDepth);
    QStyledItemDelegate::paint(painter, indented, index);
}

void TShellComboDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The view asks for icons at its own icon size, which the style may make larger than a
    // row: they would be clipped.
    option->decorationSize = QSize(itemHeight_, itemHeight_);
    QStyledItemDelegate::initStyleOption(option, index);
}

QSize TShellComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += index.data(kDepthRole).toInt() * kIndentPerDepth;
    size.setHeight(itemHeight_);
    return size;
}

}  // namespace fif
