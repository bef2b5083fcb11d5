// Times the preview on files with very long lines and on a very large file, as the window
// would use them.
//
//   QT_QPA_PLATFORM=offscreen preview_bench [CASE...]
//
// Cases: line1, line5, line50 (one line of 1, 5 or 50 MB without a line end, "needle" at
// its very end), lines100 (100 MB of 2,000,000 lines, "needle" on the last one) and
// lines100pas (the same with the Pascal style). Without arguments every case runs, each in
// a process of its own so that each reports its own peak memory. Each case writes its file
// into a fresh temporary folder (removed at the end) and reports:
//   load        from the mouse release (ShowRecord, started from the event loop) until the
//               match at the end is selected and drawn
//   gap         the longest time the event loop went without handling an event, and the
//               work that held it (the event being handled and the step of the bench)
//   keys while colouring
//               with a style, "x" and Ctrl+Z typed in turn 20 ms apart at the match
//               until colouring in idle time has reached the shown rows: how many, the
//               median and the slowest, with their repaints, in wall-clock time and in the
//               window thread's CPU time
//   key, undo, left, end, scroll, find-next, find-from-top
//               one keystroke typed at the match, its undo, the cursor moved one column
//               left, to the line's end, one page of sideways scrolling, find-next from
//               the start of the last line to the match at its end, and from the start of
//               the text to that match; each with the repaint that follows
//   switch      showing a small file of the other style (.pas after .txt, .txt after
//               .pas) in place of the large one
//   peak RSS    the process's peak resident memory (VmHWM) and how far the case raised it
// Targets: no gap of 100 ms (the switch included), each step under 50 ms, each keystroke
// while colouring at most 16 ms of the window thread's CPU time, peak memory raised by under
// three times the file's size. Exit code 1 when one is missed or a find went wrong.
//
// The case "clicks" (preview_clicks.cpp) clicks through ten large files; it runs only when
// named.

#include "gap_meter.h"
#include "preview_bench_window.h"
#include "preview/adv_memo.h"
#include "preview/preview_pane.h"
#include "styles/style_catalogue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct TCase {
    const char* name;
    std::size_t bytes;  // of the one line; 0 for the file of many lines
    bool pascal;
};

constexpr TCase kCases[] = {
    {"line1", 1'000'000, false},  {"line5", 5'000'000, false}, {"line50", 50'000'000, false},
    {"lines100", 0, false},       {"lines100pas", 0, true},
};

constexpr int kLines = 2'000'000;
constexpr int kLineBytes = 50;  // with its LF: 2,000,000 lines make 100 MB

// Minified script on one line, "needle" as its last bytes.
std::size_t WriteOneLine(const std::filesystem::path& path, std::size_t bytes) {
    static const std::string kChunk = "function f(a,b){return a+b;}var x=[1,2,3],y={k:\"v\"};if(x)y.k=f(1,2);";
    std::ofstream out(path, std::ios::binary);
    const std::string needle = " needle";
    std::size_t written = 0;
    while (written + kChunk.size() + needle.size() <= bytes) {
        out << kChunk;
        written += kChunk.size();
    }
    out << std::string(bytes - needle.size() - written, 'z') << needle;
    return bytes - needle.size() + 1;  // the needle's column, from 0
}

// Every line is 49 bytes and an LF; "needle" on the last one, at column 42.
std::size_t WriteManyLines(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    std::string line;
    for (int number = 0; number < kLines; ++number) {
        line = "line " + std::to_string(number) + " begin x := y + 1; end;";
        line.resize(kLineBytes - 1 - 7, ' ');
        line += number == kLines - 1 ? " needle" : "       ";
        line += '\n';
        out << line;
    }
    return kLineBytes - 1 - 6;
}

// Times every event delivery of the loop; the longest outermost one is the longest time
// the window could not answer.
class TTimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool done = QApplication::notify(receiver, event);
            --depth_;
            return done;
        }
        QElapsedTimer timer;
        timer.start();
        const bool done = QApplication::notify(receiver, event);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (ms > longestMs) {
            longestMs = ms;
            longestWork = QStringLiteral("%1 on %2 during %3")
                              .arg(static_cast<int>(event->type()))
                              .arg(QString::fromLatin1(receiver->metaObject()->className()), step);
        }
        --depth_;
        return done;
    }

    double longestMs = 0;
    QString longestWork;
    QString step = QStringLiteral("start");

private:
    int depth_ = 0;
};

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int RunCase(int argc, char** argv, const TCase& testCase) {
    char pattern[] = "/tmp/preview_bench.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path dir(pattern);
    const std::string folder = dir.string() + "/";
    const std::string name = testCase.pascal ? "file.pas" : "file.txt";
    const std::size_t needleColumn =
        testCase.bytes ? WriteOneLine(dir / name, testCase.bytes) : WriteManyLines(dir / name);
    const long needleLine = testCase.bytes ? 0 : kLines - 1;
    const double fileMb = std::filesystem::file_size(dir / name) / 1e6;

    TTimedApplication app(argc, argv);
    fif::bench::TPreviewWindow window;
    QLineEdit* findNextEdit = window.findNextEdit;
    fif::TAdvMemo* memo = window.memo;

    QObject styles;
    fif::TAdvCustomMemoStyler* pascal = fif::CreateStyleCatalogue(&styles)[0];
    QString status;
    fif::TPreviewPane pane(
        memo, findNextEdit, [pascal](std::string_view ext) { return ext == ".pas" ? pascal : nullptr; },
        [&status](const QString& text) { status = text; }, {});
    QObject::connect(memo, &fif::TAdvMemo::CursorChange, [&pane] { pane.CursorChanged(); });
    const double baseMb = fif::bench::StatusMegabytes("VmRSS:");

    // The load, started from the event loop as the mouse release is.
    const auto atMatch = [&] { return memo->CursorLine() == needleLine && memo->CursorColumn() == long(needleColumn); };
    app.step = QStringLiteral("load");
    const double load = Milliseconds([&] {
        QTimer::singleShot(0, [&] { pane.ShowRecord(name, folder, QStringLiteral("needle")); });
        // Waits in the event loop without spinning (processEvents with a time limit never
        // sleeps, and would take a core from the reader), woken at least every 50 ms.
        QElapsedTimer waited;
        waited.start();
        QTimer tick;
        tick.start(50);
        while (!atMatch() && waited.elapsed() < 600'000) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        memo->viewport()->repaint();
    });
    const bool loaded = atMatch() && memo->LineCount() == needleLine + 1;
    // Keys go where a person's keys go: to the focused widget.
    const auto press = [&](const char* step, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        app.step = QString::fromLatin1(step);
        return Milliseconds([&] {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
            memo->viewport()->repaint();
        });
    };
    // Typing while colouring in idle time has not yet reached the shown rows (a styled file
    // whose match lies far down): "x" and its undo in turn, 20 ms apart, each timed with the
    // repaint that follows it, in wall-clock time and in the window thread's CPU time.
    const auto colouredToView = [&] {
        const long after = memo->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) +
                           memo->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
        const long lines = memo->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
        const long end = after < lines ? memo->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, after)
                                       : memo->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        return !memo->lexer() || memo->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= end;
    };
    std::vector<double> colouringKeys, colouringKeysCpu;
    QElapsedTimer colouring;
    colouring.start();
    while (!colouredToView() && colouringKeys.size() < 2000) {
        const qint64 cpu = fif::bench::GapMeter::ThreadCpuNs();
        const bool undoing = colouringKeys.size() % 2;
        colouringKeys.push_back(press("key while colouring", undoing ? Qt::Key_Z : Qt::Key_X,
                                      undoing ? Qt::ControlModifier : Qt::NoModifier));
        colouringKeysCpu.push_back((fif::bench::GapMeter::ThreadCpuNs() - cpu) / 1e6);
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 20) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double colouringMs = colouring.elapsed();
    if (colouringKeys.size() % 2) press("key while colouring", Qt::Key_Z, Qt::ControlModifier);  // the text as loaded
    const auto slowest = [](const std::vector<double>& times) {
        return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
    };
    const auto median = [](std::vector<double> times) {
        if (times.empty()) return 0.0;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    // Whatever the load left for the event loop is part of it.
    app.step = QStringLiteral("after load");
    const double settle = Milliseconds([&] {
        for (int turn = 0; turn < 20; ++turn) QApplication::processEvents(QEventLoop::AllEvents, 10);
    });

    const bool focused = QApplication::focusWidget() == memo;
    const double key = press("key", Qt::Key_X);
    const double undo = press("undo", Qt::Key_Z, Qt::ControlModifier);
    const double left = press("left", Qt::Key_Left);
    const double end = press("end", Qt::Key_End);
    app.step = QStringLiteral("scroll");
    const double scroll = Milliseconds([&] {
        memo->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        memo->viewport()->repaint();
    });
    // Find-next after moving the cursor with `move`, timed as step `step`.
    const auto findAfter = [&](unsigned int move, const char* step) {
        memo->SendScintilla(move);
        QApplication::processEvents();
        app.step = QString::fromLatin1(step);
        return Milliseconds([&] {
            pane.FindNext();
            memo->viewport()->repaint();
        });
    };
    findNextEdit->setText(QStringLiteral("needle"));
    // From the start of the last line to the match at its end.
    const double findNext = findAfter(QsciScintillaBase::SCI_HOME, "find-next");
    bool foundAgain = atMatch();
    // The find over the whole text: from its start to the match at the end.
    const double findFromTop = findAfter(QsciScintillaBase::SCI_DOCUMENTSTART, "find-from-top");
    foundAgain = foundAgain && atMatch();
    for (int turn = 0; turn < 5; ++turn) QApplication::processEvents(QEventLoop::AllEvents, 10);
    const double peakMb = fif::bench::StatusMegabytes("VmHWM:");
    const QString statusAtMatch = status;
    // A small file of the other style shown after the large one: the style changes while
    // the large text is still shown, then the text goes.
    const std::string other = testCase.pascal ? "other.txt" : "other.pas";
    std::ofstream(dir / other) << "begin needle end;\n";
    app.step = QStringLiteral("switch");
    const double switchMs = Milliseconds([&] {
        pane.ShowRecord(other, folder, QStringLiteral("needle"));
        memo->viewport()->repaint();
    });

    std::printf("%-12s file %6.1f MB  load %8.1f ms (+%.0f ms settling)  gap %8.1f ms [%s]\n", testCase.name, fileMb,
                load, settle, app.longestMs, qPrintable(app.longestWork));
    std::printf("%-12s key %.1f  undo %.1f  left %.1f  end %.1f  scroll %.1f  find-next %.1f  find-from-top %.1f  "
                "switch %.1f ms\n",
                "", key, undo, left, end, scroll, findNext, findFromTop, switchMs);
    if (!colouringKeys.empty())
        std::printf("%-12s keys while colouring reached the view: %zu over %.0f ms, median %.1f ms, slowest %.1f ms "
                    "(window thread's CPU: median %.1f, most %.1f ms)\n",
                    "", colouringKeys.size(), colouringMs, median(colouringKeys), slowest(colouringKeys),
                    median(colouringKeysCpu), slowest(colouringKeysCpu));
    std::printf("%-12s peak RSS %.0f MB (%.0f MB before the load; raised %.1fx the file)  status \"%s\"\n", "", peakMb,
                baseMb, (peakMb - baseMb) / fileMb, qPrintable(statusAtMatch));
    std::filesystem::remove_all(dir);

    const bool right = loaded && focused && foundAgain;
    if (!right)
        std::printf("%-12s A FIND WENT WRONG (loaded %d, focused %d, found again %d)\n", "", loaded, focused,
                    foundAgain);
    const double slowestStep = std::max({key, undo, left, end, scroll, findNext, findFromTop});
    const bool fast = app.longestMs < 100 && switchMs < 100 && slowestStep < 50 && peakMb - baseMb < 3 * fileMb &&
                      slowest(colouringKeysCpu) <= 16;
    if (!fast) std::printf("%-12s MISSED a target\n", "");
    std::fflush(stdout);
    return right && fast ? 0 : 1;
}

}  // namespace

int RunClicks(int argc, char** argv);

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "clicks" || std::string(argv[1]) == "clickrun"))
        return RunClicks(argc, argv);
    if (argc == 2) {
        for (const TCase& testCase : kCases)
            if (std::string(argv[1]) == testCase.name) return RunCase(argc, argv, testCase);
    }
    // Each case in a process of its own.
    int failed = 0;
    for (const TCase& testCase : kCases) {
        if (argc > 1 && std::find_if(argv + 1, argv + argc, [&](const char* arg) {
                            return std::string(arg) == testCase.name;
                        }) == argv + argc)
            continue;
        const std::string command = std::string("'") + argv[0] + "' " + testCase.name;
        failed += std::system(command.c_str()) != 0;
    }
    std::printf("%s\n", failed ? "TOO SLOW OR WRONG" : "ok");
    return failed ? 1 : 0;
}
