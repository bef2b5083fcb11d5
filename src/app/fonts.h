#pragma once

#include "preview/preview_fonts.h"

#include <QFont>
#include <QString>

namespace fif {

// The window's fonts by the names it was designed with; the table of preview_fonts.h maps
// each to the installed font of the same kind and the same pixel height.
namespace fonts {

inline const QString kGulim = QStringLiteral("굴림");
inline const QString kTahoma = QStringLiteral("Tahoma");
inline const QString kArial = QStringLiteral("Arial");

// Needs the application object.
inline QFont Pixel(const QString& windowsName, int pixelHeight, bool bold = false) {
    QFont font(InstalledFamily(windowsName));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace fonts
}  // namespace fif
