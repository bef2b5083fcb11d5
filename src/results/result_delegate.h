#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace fif {

// Paints and explains one cell of the result list: the whole row is the unit of focus, so
// no cell gets a focus frame of its own; the focused row takes the inactive colours while
// the list lacks the keyboard focus; and a cell whose text is cut off, by its own width or
// by the edge of the list, shows its whole text as a tooltip.
class TResultDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TResultDelegate(QObject* parent = nullptr);

    // The background and the text colour of the selected row while the view lacks the
    // keyboard focus; an invalid colour keeps the style's own.
    void SetInactiveColors(const QColor& background, const QColor& text) {
        inactive_ = background;
        inactiveText_ = text;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // True when the text of `index`, laid out in `option`, does not fit the part of its
    // cell that `view` shows.
    bool IsTextCutOff(const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QAbstractItemView& view) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QColor inactive_;
    QColor inactiveText_;
};

}  // namespace fif
