#pragma once

// What every test of the whole window sets up: a home of its own, whose Desktop the folder
// tree starts on, the error box and the opener caught so that no dialog and no program ever
// shows, and the window shown and active.

#include "app/Form1.h"
#include "app/error_box.h"
#include "platform/file_opener.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace fif {

class TWindowTestHome {
public:
    // Errors the window would show go to `errors`; paths it would open go to `opened`.
    TWindowTestHome(QStringList& errors, std::function<void(const QString&)> opened) {
        qputenv("HOME", dir_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DESKTOP_DIR");
        QDir(dir_.path()).mkpath(QStringLiteral("Desktop"));
        errors.clear();
        SetErrorBoxForTesting([&errors](const QString& text) { errors << text; });
        SetFileOpenerForTesting(std::move(opened));
    }
    ~TWindowTestHome() {
        SetErrorBoxForTesting(nullptr);
        SetFileOpenerForTesting(nullptr);
    }
    TWindowTestHome(const TWindowTestHome&) = delete;
    TWindowTestHome& operator=(const TWindowTestHome&) = delete;

    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    QString Desktop() const { return dir_.filePath(QStringLiteral("Desktop/")); }

private:
    QTemporaryDir dir_;
};

// A new main window, shown and active.
inline TForm1* ShowNewWindow() {
    auto* window = new TForm1();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("window not active");
    return window;
}

}  // namespace fif
