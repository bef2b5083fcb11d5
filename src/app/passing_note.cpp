/*
 * Shows a frameless, tooltip-coloured label just below a control for a fixed time, then hides it
 * through a single-shot timer. Each ShowUnder restarts the timer, so the latest text gets the full
 * kShownMs, and raises an accessibility alert so a screen reader speaks it.
 */
#include "app/passing_note.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace fif {
namespace {

constexpr int kGapBelow = 2;
constexpr int kPadding = 3;

}  // namespace

TPassingNote::TPassingNote(QWidget* window) : QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint) {
    // Shown without activation, so that the focus stays in the control that brought the note.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The tooltip's look: its colours, a thin frame.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(kPadding);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kShownMs);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void TPassingNote::ShowUnder(QWidget* anchor, const QString& text) {
    setText(text);
    adjustSize();
    move(anchor->mapToGlobal(QPoint(0, anchor->height() + kGapBelow)));
    show();
    raise();
    hideTimer_.start();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace fif
