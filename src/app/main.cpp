#include "app/Form1.h"
#include "app/application.h"
#include "app/desktop_identity.h"
#include "platform/process_setup.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (fif::LacksGraphicalDesktop()) {
        std::fputs("findinfiles needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY is not set)\n", stderr);
        return EXIT_FAILURE;
    }
    fif::PrepareProcess();
    fif::TApplication application(argc, argv);
    auto* window = new fif::TForm1();
    window->show();
    const int result = application.exec();
    // A search that still runs is abandoned: the window refused its calls when it closed,
    // and the process ends without waiting for it.
    delete window;
    return result;
}
