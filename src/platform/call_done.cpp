#include "platform/call_done.h"

#include "platform/futex.h"

namespace fif {

void CallDone::Wait() {
    std::uint32_t state = kPending;
    if (!state_.compare_exchange_strong(state, kSleeping, std::memory_order_acquire) && state == kSet) return;
    // The kernel sleeps only while the word still says kSleeping, so a Set() between the
    // exchange and the sleep is never missed; a spurious wake-up just looks again.
    while (state_.load(std::memory_order_acquire) != kSet) FutexWait(state_, kSleeping);
}

void CallDone::Set() {
    // After the exchange the waiter may see kSet, return and let this object go; the wake
    // below then names memory that is no futex any more, which the kernel ignores.
    if (state_.exchange(kSet, std::memory_order_release) == kSleeping) FutexWakeAll(state_);
}

}  // namespace fif
