#include "app/application.h"

#include "app/desktop_identity.h"
#include "app/error_box.h"
#include "app/fonts.h"
#include "app/window_colours.h"

#include <QStyleFactory>

namespace fif {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    UseUtf8CharacterType();
    ShowDesktopIdentity(*this);
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Read after the style is set, which makes the palette anew from the desktop's theme.
    // The desktop's colours are taken at start; a later change of its theme shows at the
    // next start.
    const QPalette desktop = palette();
    setPalette(IsQtDefaultPalette(desktop) ? FixedPalette() : ReadablePalette(desktop));
    setFont(fonts::Pixel(fonts::kGulim, 13));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // The window's handlers catch their own failures (RunHandler); this is the last net
    // for anything else.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentFailure();
    }
    return false;
}

}  // namespace fif
