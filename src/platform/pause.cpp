#include "platform/pause.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

namespace fif {
namespace {

using Clock = std::chrono::steady_clock;

timespec ToTimespec(Clock::time_point when) {
    const auto sinceEpoch = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count())};
}

}  // namespace

void PauseThisThread(std::chrono::microseconds duration) {
    thread_local const bool fineSlack = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    // How long this thread's pauses have overrun their time so far, never more than one
    // pause: the next one is shortened by it. Per thread, since a search is one thread.
    thread_local Clock::duration overrun{};
    (void)fineSlack;
    if (duration.count() <= 0) return;
    const auto start = Clock::now();
    const Clock::duration wanted = duration;
    const Clock::duration asleep = wanted - std::min(overrun, wanted);
    const timespec until = ToTimespec(start + asleep);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    overrun = std::clamp(overrun + (Clock::now() - start) - wanted, Clock::duration::zero(), wanted);
}

}  // namespace fif
