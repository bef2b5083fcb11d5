#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

namespace fif {

// The window's system colours (window, button face, window text, highlight, ...).
//
// A desktop whose theme names colours hands them to Qt, which makes them the application's
// palette at start: KDE's colour scheme (Qt's own KDE theme reads kdeglobals), a dark GTK
// theme through the gtk3 platform theme (QT_QPA_PLATFORMTHEME=gtk3 with GTK_THEME=Adwaita:dark
// or gtk-application-prefer-dark-theme; Qt 6.4 then gives its dark Fusion colours), qt6ct.
// The window takes those, each text made readable on its background (ReadablePalette).
// Where no theme names any (a bare X server, Wayland without a theme, the offscreen platform
// of the tests) Qt's palette is its own light default, and the window keeps its fixed light
// look instead (TApplication).

// Whether a palette is Qt's own light default, the one it uses when no theme gives colours.
bool IsQtDefaultPalette(const QPalette& palette);

// The light look of a desktop that gives no colours.
QPalette FixedPalette();

// WCAG's contrast ratio of two colours: 1 for the same, 21 for black on white. Text reads
// well from 4.5 on.
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;
// What the colours below are made to reach: smoothed glyphs show their full colour only in
// their cores, so drawn text reads a little below the ratio of its colours (4.5 came out
// as 4.3 on screen).
inline constexpr double kAimedContrast = 5.0;

// `text` where it reads on `background`; otherwise the nearest colour towards black or
// white (whichever reads better there) that does, with the margin above.
QColor ReadableOn(const QColor& background, const QColor& text);

// The palette with each text readable on the background it is drawn on: the texts of
// window, view, button and tooltip move; the selection's background moves instead, so that
// a selection keeps the light (or dark) text the desktop gives it.
QPalette ReadablePalette(QPalette palette);

// The flat buttons' frame and backgrounds, made from the palette's colours: a thin frame,
// blue-tinted while hovered and pressed.
QString FlatButtonStyleSheet(const QPalette& palette);

}  // namespace fif
