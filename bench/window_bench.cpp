// A search through the real window, offscreen: 20,000 candidates with a hit in every
// second file, with the result list sorted by "Path" as a user may have left it. Prints
// the time from Find to the end of the search against the paced budget (candidates x 1 ms
// plus the engine's unpaced time), and for the gaps in the window's event processing the
// most UI-thread CPU time spent in one of them (target: at most 16 ms) and the longest one
// in wall-clock time.
//
//   window_bench [--sort none|name|path] [CANDIDATES]
//
// The search starts with Enter in the search box. Offscreen unless QT_QPA_PLATFORM says
// otherwise; under Xvfb (QT_QPA_PLATFORM=xcb xvfb-run -a window_bench 5000) it measures the
// program as a user's display shows it.

#include "app/Form1.h"
#include "app/application.h"
#include "gap_meter.h"
#include "headless_host.h"
#include "results/result_grid.h"
#include "platform/code_page.h"
#include "search/MyThread.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

double UnpacedEngineSeconds(const QString& root) {
    fif::bench::HeadlessHost host(fif::codepage::ToWide(root.toStdString()), true);
    bool finished = false;
    fif::TMyThread::Options options;
    options.pauseAfterFile = std::chrono::milliseconds(0);
    QElapsedTimer clock;
    clock.start();
    new fif::TMyThread(host, "*.pas", "needle", [&](fif::TThread*) { finished = true; }, options);
    host.dispatcher_->ProcessUntil([&] { return finished; });
    fif::TThread::WaitForAllThreads();
    return clock.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int candidates = 20000;
    int sortColumn = fif::TResultGrid::kPathColumn;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sort") == 0 && i + 1 < argc) {
            const std::string column = argv[++i];
            sortColumn = column == "name" ? fif::TResultGrid::kFileNameColumn
                       : column == "none" ? -1
                                          : fif::TResultGrid::kPathColumn;
        } else {
            candidates = std::max(1, std::atoi(argv[i]));
        }
    }
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    QDir().mkpath(desktop);
    for (int i = 0; i < candidates; ++i) {
        QFile file(QStringLiteral("%1/f%2.pas").arg(desktop).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(i % 2 == 0 ? "unit a;\nbegin needle end.\n" : "unit b;\nbegin end.\n");
    }

    fif::TApplication application(argc, argv);
    const double unpaced = UnpacedEngineSeconds(desktop);

    fif::TForm1 window;
    // The window's controls, by the names it lays them out with.
    auto* searchEdit = window.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    auto* findButton = window.findChild<QPushButton*>(QStringLiteral("cxButton2"));
    auto* grid = window.findChild<fif::TResultGrid*>(QStringLiteral("cxGrid1"));
    window.show();
    searchEdit->setText(QStringLiteral("needle"));
    window.activateWindow();
    searchEdit->setFocus();
    if (sortColumn >= 0) grid->sortByColumn(sortColumn, Qt::AscendingOrder);

    fif::bench::GapMeter meter(10);
    QElapsedTimer clock;
    qint64 cpuAtStart = 0;
    QTimer::singleShot(0, [&] {
        clock.start();
        cpuAtStart = fif::bench::GapMeter::ThreadCpuNs();
        meter.Start();
        // Enter in the search box, as the user starts a search, sent where the keyboard is.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : searchEdit;
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : searchEdit, &release);
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clock.isValid() && findButton->isEnabled()) {
            meter.Stop();
            application.quit();
        }
    });
    poll.start(5);
    application.exec();

    const double seconds = clock.nsecsElapsed() / 1e9;
    const double uiCpu = (fif::bench::GapMeter::ThreadCpuNs() - cpuAtStart) / 1e9;
    const double budget = candidates * 0.001 + unpaced;
    std::printf("candidates=%d rows=%d sort=%s seconds=%.3f unpaced=%.3f budget=%.3f ratio=%.3f ui_cpu=%.3f\n",
                candidates, window.ResultView().RecordCount(),
                sortColumn < 0 ? "none" : sortColumn == fif::TResultGrid::kFileNameColumn ? "name" : "path", seconds,
                unpaced, budget, seconds / budget, uiCpu);
    std::printf("Enter to Find enabled again / (candidates x 1 ms) = %.3f\n", seconds / (candidates * 0.001));
    std::printf(
        "gaps: most UI-thread cpu in one gap %.1f ms (target at most %.0f), gaps over it %d, longest gap %.1f ms\n",
        meter.WorstCpuMs(), fif::bench::GapMeter::kFrameMs, meter.OverFrame(), meter.WorstMs());
    return seconds <= budget * 1.10 && meter.WorstCpuMs() <= fif::bench::GapMeter::kFrameMs ? 0 : 1;
}
