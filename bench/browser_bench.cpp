// How long the window's event loop goes without a turn while the folder browser expands,
// selects and shows a folder of 100,000 files, switches views, scrolls, and follows a
// change on disk; then expands a folder of as many sub-folders in the tree. A timer ticking
// every 0 ms (then every 10 ms) measures each gap between two turns, in wall-clock time and
// in the CPU time that the user-interface thread used in it: on a busy machine a wall-clock
// gap can be the scheduler's doing, while the CPU time is the window's own work. The target
// is no gap with more than 16 ms of it.
//
//   browser_bench [--tree-only] [file count]
//
// The count defaults to 100000; --tree-only makes and measures only the folder of folders.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "gap_meter.h"
#include "browser/shell_combo.h"
#include "browser/shell_link.h"
#include "browser/shell_list.h"
#include "browser/shell_list_model.h"
#include "browser/shell_tree.h"
#include "browser/shell_tree_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using fif::bench::GapMeter;

// No gap may hold more than a frame's worth of the window's own work.
constexpr double kTargetCpuMs = GapMeter::kFrameMs;

// Runs the event loop until `done` holds (checked every 5 ms) or `timeoutMs` passes, then
// on for `afterMs` so that layout and painting that follow are measured too. Gives the
// time until `done` held (to the 5 ms of polling), or -1.
double RunUntil(const std::function<bool()>& done, int timeoutMs, int afterMs) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    double reached = -1;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (reached < 0 && done()) {
            reached = clock.nsecsElapsed() / 1e6;
            QTimer::singleShot(afterMs, &loop, &QEventLoop::quit);
        } else if (reached < 0 && clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    return reached;
}

void MakeFolder(const std::string& path) { ::mkdir(path.c_str(), 0755); }

void MakeFiles(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const char* extension = i % 3 == 0 ? ".txt" : i % 3 == 1 ? ".cpp" : ".pas";
        const std::string path = folder + "/file-" + std::to_string(i) + extension;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::close(fd);
    }
}

void RemoveTree(const std::string& folder) {
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "/" + name;
            struct stat info;
            if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                RemoveTree(path);
            } else {
                ::unlink(path.c_str());
            }
        }
        ::closedir(dir);
    }
    ::rmdir(folder.c_str());
}

struct Browser {
    QWidget window;
    fif::TJamShellLink* link = new fif::TJamShellLink(&window);
    fif::TJamShellCombo* combo = new fif::TJamShellCombo(&window);
    fif::TJamShellTree* tree = new fif::TJamShellTree(&window);
    fif::TJamShellList* list = new fif::TJamShellList(&window);

    Browser() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(combo);
        auto* band = new QHBoxLayout;
        band->addWidget(tree);
        band->addWidget(list, 1);
        column->addLayout(band, 1);
        tree->SetShellLink(link);
        list->SetShellLink(link);
        combo->SetShellLink(link);
        window.resize(942, 538);
        window.show();
    }
};

void Report(const char* phase, double reachedMs, const GapMeter& meter) {
    std::printf("  %-32s %9.1f %10.1f %10.1f %7d %8ld  %s\n", phase, reachedMs, meter.WorstMs(), meter.WorstCpuMs(),
                meter.OverFrame(), meter.Ticks(), meter.WorstCpuMs() <= kTargetCpuMs ? "ok" : "OVER");
}

int RunAll(Browser& browser, const std::string& big, int count, int intervalMs, bool treeOnly) {
    fif::TShellTreeModel* tree = browser.tree->ShellModel();
    fif::TShellListModel* list = browser.list->ShellModel();
    const QModelIndex desktop = tree->DesktopIndex();
    const int total = count + 1;  // the files and the one sub-folder
    GapMeter meter(intervalMs);
    int failures = 0;
    double worstCpu = 0;
    const auto phase = [&](const char* name, const std::function<void()>& act, const std::function<bool()>& done,
                           int afterMs) {
        meter.Start();
        act();
        const double reached = RunUntil(done, 120000, afterMs);
        meter.Stop();
        Report(name, reached, meter);
        worstCpu = std::max(worstCpu, meter.WorstCpuMs());
        if (reached < 0 || meter.WorstCpuMs() > kTargetCpuMs) ++failures;
    };

    std::printf("\nticking every %d ms; %d files\n", intervalMs, count);
    std::printf("  %-32s %9s %10s %10s %7s %8s\n", "phase", "done ms", "worst gap", "UI cpu", ">16 cpu", "ticks");

    browser.link->Navigate(fif::TShellPlace::Desktop(browser.link->Current().path));
    browser.tree->collapseAll();
    QModelIndex bigNode;
    if (!treeOnly) {
    phase("tree: expand the desktop", [&] { browser.tree->expand(desktop); },
          [&] { return (bigNode = tree->FindChild(desktop, "big")).isValid(); }, 500);
    phase("tree: expand the big folder", [&] { browser.tree->expand(bigNode); },
          [&] { return tree->IsLoaded(bigNode); }, 500);
    phase("tree: select it, list shows it", [&] {
        browser.tree->selectionModel()->setCurrentIndex(bigNode, QItemSelectionModel::ClearAndSelect);
    }, [&] { return list->IsLoaded() && list->rowCount() == total; }, 2000);
    const struct {
        const char* name;
        int value;
    } views[] = {{"view: Report", 3}, {"view: List", 2}, {"view: SmallIcon", 1}, {"view: Icon", 0}};
    for (const auto& view : views) {
        phase(view.name, [&] { browser.list->SetViewStyleValue(view.value); }, [] { return true; }, 1500);
        phase("  scroll to the end", [&] { browser.list->CurrentView()->scrollToBottom(); }, [] { return true; }, 800);
    }
    const std::string added = big + "/added-later.txt";
    phase("disk: a file added", [&] { ::close(::open(added.c_str(), O_WRONLY | O_CREAT, 0644)); },
          [&] { return list->rowCount() == total + 1; }, 1000);
    phase("disk: the file removed", [&] { ::unlink(added.c_str()); }, [&] { return list->rowCount() == total; }, 1000);
    phase("list: open the sub-folder", [&] {
        // Folders come first: the one sub-folder is the first row.
        if (list->IsPlaceRow(0)) browser.list->OpenRow(0);
    }, [&] { return browser.tree->SelectedFolder().endsWith("/big/sub"); }, 1000);
    phase("combo: back to the big folder", [&] { browser.combo->GoToText(QString::fromUtf8(big.c_str())); },
          [&] { return list->IsLoaded() && list->rowCount() == total; }, 2000);
    }
    QModelIndex wideNode;
    browser.tree->collapseAll();
    phase("tree: find the folder of folders", [&] { browser.tree->expand(desktop); },
          [&] { return (wideNode = tree->FindChild(desktop, "wide")).isValid(); }, 200);
    phase("tree: expand it", [&] { browser.tree->expand(wideNode); },
          [&] { return tree->IsLoaded(wideNode) && tree->rowCount(wideNode) == count; }, 1000);
    phase("  scroll the tree to the end", [&] { browser.tree->scrollToBottom(); }, [] { return true; }, 500);
    std::printf("  worst UI-thread CPU time in one gap: %.1f ms\n", worstCpu);
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = 100000;
    bool treeOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--tree-only") treeOnly = true;
        else count = std::max(1, std::atoi(argv[i]));
    }

    std::string pattern = "/tmp/fif-browser-bench-XXXXXX";
    const std::string root = ::mkdtemp(pattern.data());
    const std::string home = root + "/home";
    const std::string desktop = home + "/Desktop";
    const std::string big = desktop + "/big";
    const std::string wide = desktop + "/wide";
    MakeFolder(home);
    MakeFolder(desktop);
    MakeFolder(big);
    MakeFolder(big + "/sub");
    QElapsedTimer making;
    making.start();
    if (!treeOnly) MakeFiles(big, count);
    MakeFolder(wide);
    for (int i = 0; i < count; ++i) MakeFolder(wide + "/folder-" + std::to_string(i));
    std::printf("made %d files under %s and %d folders under %s in %.1f s\n", count, big.c_str(), count,
                wide.c_str(), making.elapsed() / 1000.0);
    qputenv("HOME", home.c_str());
    qputenv("XDG_DESKTOP_DIR", desktop.c_str());

    int failures = 0;
    {
        QApplication app(argc, argv);
        Browser browser;
        RunUntil([] { return true; }, 1000, 500);  // let the window settle
        failures += RunAll(browser, big, count, 0, treeOnly);
        failures += RunAll(browser, big, count, 10, treeOnly);
    }
    RemoveTree(root);
    std::printf("\n%s: %d phase(s) with a gap of more than %.0f ms of UI-thread work\n",
                failures == 0 ? "PASS" : "FAIL", failures, kTargetCpuMs);
    return failures == 0 ? 0 : 1;
}
