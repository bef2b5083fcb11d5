#include "styles/memo_styler.h"

#include <QGuiApplication>
#include <QPalette>

namespace fif {

QColor clBackground() {
    // Qt knows no colour of the desktop, and the window colour in its place is a pale grey
    // that text on white paper all but vanishes in. Desktops come with a dark background by
    // default; this is the classic one, a steel blue that reads well on white.
    return QColor(58, 110, 165);
}

QColor clInfoBk() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
}

TAdvCustomMemoStyler::TAdvCustomMemoStyler(QObject* owner) : QObject(owner) {}

TAdvCustomMemoStyler::TAdvCustomMemoStyler(const TMemoStylerSettings& settings, QObject* owner)
    : QObject(owner), TMemoStylerSettings(settings) {}

}  // namespace fif
