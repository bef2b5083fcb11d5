#include "app/desktop_identity.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace fif {

bool LacksGraphicalDesktop() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void UseUtf8CharacterType() {
    const char* codeset = ::nl_langinfo(CODESET);
    if (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0) return;
    // Keep the language ("ko_KR.EUC-KR" becomes "ko_KR.UTF-8") where that locale exists;
    // C.UTF-8 exists on every Debian system.
    std::string language = ::setlocale(LC_CTYPE, nullptr);
    language = language.substr(0, language.find_first_of(".@"));
    if (language != "C" && language != "POSIX" && ::setlocale(LC_CTYPE, (language + ".UTF-8").c_str())) return;
    if (!::setlocale(LC_CTYPE, "C.UTF-8")) ::setlocale(LC_CTYPE, "C.utf8");
}

void ShowDesktopIdentity(QGuiApplication& application) {
    QGuiApplication::setDesktopFileName(QStringLiteral("findinfiles"));
    // The icon's PNGs are compiled into the program (desktop/CMakeLists.txt); a program
    // built without them (the tests) keeps Qt's default.
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/findinfiles.png")));
    if (!icon.isNull()) application.setWindowIcon(icon);
}

}  // namespace fif
