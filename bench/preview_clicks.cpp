// preview_bench's "clicks" case: ten large results clicked one after another, as a user
// clicks through a result list, against clicking only the last of them.
//
//   QT_QPA_PLATFORM=offscreen preview_bench clicks [--interval-ms N]
//
// Writes ten files of 100 MB (2,000,000 lines, "needle" on the last) into a fresh temporary
// folder, then runs two processes of its own: one shows only the tenth file, the other
// shows the ten files in turn, a click every N ms (default 50), from the event loop. Each
// reports the file shown at the end, the process's peak resident memory raised above what
// it held before the first click, and the CPU time of the whole process (every thread)
// from the first click until the tenth file's match is selected and every thread that the
// clicks started has ended. Targets: the ten clicks end on the tenth file, with at most
// 1.2x the peak memory and 1.5x the CPU time of the one click.

#include "preview/adv_memo.h"
#include "preview/preview_pane.h"
#include "preview_bench_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr int kFiles = 10;
constexpr int kLines = 2'000'000;
constexpr int kLineBytes = 50;  // with its LF: 2,000,000 lines make 100 MB

double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

std::string FileName(int index) { return "result" + std::to_string(index) + ".txt"; }

// The first line names the file, so that the text shown tells which file it is.
void WriteFile(const std::filesystem::path& path, int index) {
    std::ofstream out(path, std::ios::binary);
    std::string line;
    for (int number = 0; number < kLines; ++number) {
        line = number == 0 ? "file " + std::to_string(index) : "line " + std::to_string(number) + " of the file;";
        line.resize(kLineBytes - 1 - 7, ' ');
        line += number == kLines - 1 ? " needle" : "       ";
        line += '\n';
        out << line;
    }
}

// One process's run: clicks the last `clicks` files, `intervalMs` apart.
int ClickRun(int argc, char** argv, const std::string& folder, int clicks, int intervalMs) {
    QApplication app(argc, argv);
    fif::bench::TPreviewWindow window;
    fif::TAdvMemo* memo = window.memo;
    QString failure;
    fif::TPreviewPane pane(
        memo, window.findNextEdit, [](std::string_view) { return nullptr; }, {},
        [&failure](const QString& message) { failure = message; });
    for (int turn = 0; turn < 10; ++turn) QApplication::processEvents(QEventLoop::AllEvents, 10);

    const int threadsBefore = ThreadCount();
    std::ofstream("/proc/self/clear_refs") << "5";
    const double rssBefore = fif::bench::StatusMegabytes("VmRSS:");
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    for (int click = 0; click < clicks; ++click) {
        const int index = kFiles - clicks + click;
        QTimer::singleShot(click * intervalMs, [&pane, &folder, index] {
            pane.ShowRecord(FileName(index), folder, QStringLiteral("needle"));
        });
    }
    const std::string last = "file " + std::to_string(kFiles - 1);
    const auto shown = [&] {
        return memo->LineCount() == kLines && memo->CursorLine() == kLines - 1 &&
               memo->LineBytes(0).rfind(last, 0) == 0;
    };
    // Waits in the event loop without spinning (processEvents with a time limit never
    // sleeps), woken at least every 50 ms.
    QTimer tick;
    tick.start(50);
    while ((!shown() || clock.elapsed() < clicks * intervalMs) && clock.elapsed() < 600'000 && failure.isEmpty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tick.stop();
    const double shownMs = clock.elapsed();
    // The readers of the earlier clicks, however far they got, count too.
    while (ThreadCount() > threadsBefore && clock.elapsed() < 600'000) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double peak = fif::bench::StatusMegabytes("VmHWM:") - rssBefore;
    const std::string firstLine = memo->LineBytes(0);
    std::printf("shown=\"%s\" lines=%ld peak=%.0f cpu=%.3f ms=%.0f failure=%s\n",
                firstLine.substr(0, firstLine.find(' ', 5)).c_str(), memo->LineCount(), peak, cpu, shownMs,
                failure.isEmpty() ? "none" : qPrintable(failure));
    return shown() && failure.isEmpty() ? 0 : 1;
}

struct TRunFigures {
    std::string shown;
    double peak = 0;
    double cpu = 0;
    double ms = 0;
    bool ok = false;
};

TRunFigures RunChild(const char* self, const std::string& folder, int clicks, int intervalMs) {
    const std::string command = std::string("'") + self + "' clickrun '" + folder + "' " + std::to_string(clicks) +
                                " " + std::to_string(intervalMs) + " 2>/dev/null";
    TRunFigures figures;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return figures;
    char line[512] = {};
    while (std::fgets(line, sizeof line, pipe)) {
        char shown[64] = {};
        long lines = 0;
        if (std::sscanf(line, "shown=\"%63[^\"]\" lines=%ld peak=%lf cpu=%lf ms=%lf", shown, &lines, &figures.peak,
                        &figures.cpu, &figures.ms) == 5) {
            figures.shown = std::string(shown) + (std::strstr(line, "failure=none") ? "" : " (a load failed)");
        }
    }
    figures.ok = ::pclose(pipe) == 0;
    return figures;
}

}  // namespace

// The "clicks" case, and the processes it runs ("clickrun FOLDER CLICKS INTERVAL").
int RunClicks(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "clickrun")
        return ClickRun(argc, argv, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    int intervalMs = 50;
    if (argc == 4 && std::string(argv[2]) == "--interval-ms") intervalMs = std::atoi(argv[3]);

    char pattern[] = "/tmp/preview_clicks.XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path dir(pattern);
    for (int index = 0; index < kFiles; ++index) WriteFile(dir / FileName(index), index);
    const std::string folder = dir.string() + "/";
    // Each reading after the first finds the files in the page cache; the first is thrown away.
    RunChild(argv[0], folder, 1, intervalMs);
    const TRunFigures one = RunChild(argv[0], folder, 1, intervalMs);
    const TRunFigures ten = RunChild(argv[0], folder, kFiles, intervalMs);
    std::filesystem::remove_all(dir);

    const double peakRatio = one.peak > 0 ? ten.peak / one.peak : 0;
    const double cpuRatio = one.cpu > 0 ? ten.cpu / one.cpu : 0;
    std::printf("clicks       the last file alone: shown \"%s\", peak RSS +%.0f MB, CPU %.2f s, shown after %.0f ms\n",
                one.shown.c_str(), one.peak, one.cpu, one.ms);
    std::printf(
        "             ten files %d ms apart: shown \"%s\", peak RSS +%.0f MB (%.2fx), CPU %.2f s (%.2fx), "
        "shown %.0f ms after the first click\n",
        intervalMs, ten.shown.c_str(), ten.peak, peakRatio, ten.cpu, cpuRatio, ten.ms);
    const bool right = one.ok && ten.ok && ten.shown == "file " + std::to_string(kFiles - 1);
    const bool cheap = peakRatio <= 1.2 && cpuRatio <= 1.5;
    if (!right) std::printf("             THE LAST FILE CLICKED WAS NOT SHOWN\n");
    if (!cheap) std::printf("             MISSED a target (1.2x the peak memory, 1.5x the CPU time)\n");
    std::fflush(stdout);
    return right && cheap ? 0 : 1;
}
