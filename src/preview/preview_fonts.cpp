#include "preview/preview_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace fif {
namespace {

// Where fonts-wine puts its Tahoma, regular and bold.
constexpr const char* kTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

// Sans-serif families that may stand in for Tahoma, when its twin is missing.
constexpr const char* kNarrowSans[] = {"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans",
                                       "DejaVu Sans", "NanumGothic"};

QString FindTahomaFamily() {
    QString family;
    for (const char* file : kTahomaFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty()) family = families.first();
    }
    if (!family.isEmpty()) return family;
    // The narrowest of those installed, by the width of a status text.
    qreal narrowest = 0;
    for (const char* name : kNarrowSans) {
        const QString candidate = QString::fromLatin1(name);
        if (!QFontDatabase::hasFamily(candidate)) continue;
        QFont font(candidate);
        font.setPixelSize(11);
        const qreal width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("1,234 / 5,678 - 90"));
        if (family.isEmpty() || width < narrowest) {
            family = candidate;
            narrowest = width;
        }
    }
    return family.isEmpty() ? QStringLiteral("Sans Serif") : family;
}

QString TahomaFamily() {
    static const QString family = FindTahomaFamily();
    return family;
}

struct TFontTwin {
    const char16_t* windowsName;
    const char* installedName;  // empty: found when first asked for
};

constexpr TFontTwin kFontTwins[] = {
    {u"굴림", "NanumGothic"},  // a Korean sans-serif
    {u"Tahoma", ""},
    {u"Arial", "Liberation Sans"},
    {u"Courier New", "Liberation Mono"},
    {u"Times New Roman", "Liberation Serif"},
};

}  // namespace

QString InstalledFamily(const QString& windowsName) {
    for (const TFontTwin& twin : kFontTwins) {
        if (windowsName.compare(QStringView(twin.windowsName), Qt::CaseInsensitive) != 0) continue;
        return *twin.installedName ? QString::fromLatin1(twin.installedName) : TahomaFamily();
    }
    return windowsName;
}

QFont ViewerFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPointSizeF(pixels * 72.0 / 96.0);
    return font;
}

QFont FontForStyle(const TMemoFont& style) {
    // A positive height is a cell height, which includes the leading; the character
    // height is then about four fifths of it.
    const int pixels = style.Height < 0 ? -style.Height : (style.Height * 4 + 2) / 5;
    QFont font =
        ViewerFont(InstalledFamily(QString::fromStdString(style.Name)), pixels > 0 ? pixels : kViewerFontPixels);
    font.setBold(style.Style.testFlag(fsBold));
    font.setItalic(style.Style.testFlag(fsItalic));
    return font;
}

}  // namespace fif
