#pragma once

#include <QLabel>
#include <QTimer>

namespace fif {

// A short note under a control that goes away by itself, as a tooltip does; unlike a
// tooltip it stays when the key that brought it is released or the mouse moves, so that
// it can answer a key. It never takes the focus; a screen reader hears it as an alert.
class TPassingNote : public QLabel {
    Q_OBJECT

public:
    static constexpr int kShownMs = 3000;

    // The note belongs to `window` and goes with it.
    explicit TPassingNote(QWidget* window);

    // Shows `text` just below `anchor`'s left end, for kShownMs from now.
    void ShowUnder(QWidget* anchor, const QString& text);

private:
    QTimer hideTimer_;
};

}  // namespace fif
