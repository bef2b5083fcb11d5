#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace fif::bench {

// What a user feels of the window's responsiveness: a timer ticks whenever the event loop
// is free, and each gap between two ticks is measured in wall-clock time and in the CPU
// time that the user-interface thread spent in it. On a shared machine a long wall-clock
// gap can be the scheduler's doing; the CPU time in a gap is the window's own work.
class GapMeter {
public:
    // Work in one gap that a user notices as a dropped frame.
    static constexpr double kFrameMs = 16.0;

    explicit GapMeter(int intervalMs) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }

    void Start() {
        worstNs_ = worstCpuNs_ = 0;
        overFrame_ = 0;
        ticks_ = 0;
        cpuNs_ = ThreadCpuNs();
        clock_.start();
        timer_.start();
    }
    void Stop() {
        Tick();  // the gap up to now counts too
        timer_.stop();
    }

    double WorstMs() const { return worstNs_ / 1e6; }
    // The most UI-thread CPU time spent within one gap.
    double WorstCpuMs() const { return worstCpuNs_ / 1e6; }
    // Gaps with more than a frame's worth of UI-thread work.
    int OverFrame() const { return overFrame_; }
    long Ticks() const { return ticks_; }

    static qint64 ThreadCpuNs() {
        timespec now;
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

private:
    void Tick() {
        const qint64 gap = clock_.nsecsElapsed();
        clock_.restart();
        const qint64 cpu = ThreadCpuNs();
        const qint64 cpuInGap = cpu - cpuNs_;
        cpuNs_ = cpu;
        ++ticks_;
        worstNs_ = std::max(worstNs_, gap);
        worstCpuNs_ = std::max(worstCpuNs_, cpuInGap);
        if (cpuInGap > static_cast<qint64>(kFrameMs * 1e6)) ++overFrame_;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 worstNs_ = 0;
    qint64 worstCpuNs_ = 0;
    qint64 cpuNs_ = 0;
    int overFrame_ = 0;
    long ticks_ = 0;
};

}  // namespace fif::bench
