#pragma once

#include "styles/memo_styler.h"

#include <QFont>
#include <QString>

namespace fif {

// The program's one table of font twins. The layout names Windows fonts; an installed
// font of the same kind takes the place of each at the same pixel height: "굴림" NanumGothic,
// "Tahoma" the metric twin from Debian's fonts-wine (which fontconfig does not list, so it
// is registered with the application on first use; without it the narrowest installed
// sans-serif), "Arial", "Courier New" and "Times New Roman" their fonts-liberation2 twins.
// The name is matched without case; a name not in the table is returned as it is.
// Needs the application object.
QString InstalledFamily(const QString& windowsName);

// The viewer's fonts, by the names the layout gives them.
inline const QString kViewerFontName = QStringLiteral("Courier New");
inline const QString kGutterFontName = QStringLiteral("Arial");
inline constexpr int kViewerFontPixels = 13;
inline constexpr int kGutterFontPixels = 11;

// A font of `pixels` character height at the layout's 96 dots per inch. Scintilla takes
// sizes in points only, so the height is given as points (a pixel is 3/4 point there);
// on a denser screen the text grows with the screen, as the layout's sizes do.
QFont ViewerFont(const QString& family, int pixels);

// The installed font for a style element's font: its name mapped to the twin installed
// here, its height (negative: character height in pixels) and its bold and italic.
QFont FontForStyle(const TMemoFont& font);

}  // namespace fif
