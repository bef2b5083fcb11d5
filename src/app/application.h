#pragma once

#include <QApplication>

namespace fif {

// The application object: the Fusion style in the desktop's colours or, where the desktop
// gives none, in fixed light ones (window_colours.h); the fonts of the layout. A failure
// that escapes an event handler is shown in the error box while the program goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace fif
