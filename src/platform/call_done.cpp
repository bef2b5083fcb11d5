#include "platform/call_done.h"

#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fif {
namespace {

void Futex(std::atomic<std::uint32_t>* word, int op, std::uint32_t value) {
    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), op, value, nullptr, nullptr, 0);
}

}  // namespace

void CallDone::Wait() {
    std::uint32_t state = kPending;
    if (!state_.compare_exchange_strong(state, kSleeping, std::memory_order_acquire) && state == kSet) return;
    // The kernel sleeps only while the word still says kSleeping, so a Set() between the
    // exchange and the sleep is never missed; a spurious wake-up just looks again.
    while (state_.load(std::memory_order_acquire) != kSet) Futex(&state_, FUTEX_WAIT_PRIVATE, kSleeping);
}

void CallDone::Set() {
    // After the exchange the waiter may see kSet, return and let this object go; the wake
    // below then names memory that is no futex any more, which the kernel ignores.
    if (state_.exchange(kSet, std::memory_order_release) == kSleeping) Futex(&state_, FUTEX_WAKE_PRIVATE, INT_MAX);
}

}  // namespace fif
