#pragma once

// What preview_bench's cases share: the pane as the window lays it out, and the process's
// memory.
#include "preview/adv_memo.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace fif::bench {

// The process's resident memory in MB, from /proc/self/status ("VmRSS:" now, "VmHWM:" its peak).
inline double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// The find-next box over the viewer, shown.
struct TPreviewWindow {
    TPreviewWindow() {
        auto* layout = new QVBoxLayout(&window);
        findNextEdit = new QLineEdit(&window);
        memo = new TAdvMemo(&window);
        layout->addWidget(findNextEdit);
        layout->addWidget(memo, 1);
        window.resize(900, 500);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit* findNextEdit;
    TAdvMemo* memo;
};

}  // namespace fif::bench
