#pragma once

#include <atomic>
#include <cstdint>

namespace fif {

// A one-shot signal for one waiting thread: Wait() blocks in the kernel until Set() was
// called, without spinning and without allocating, so that it can live on the waiter's
// stack for the length of one call. Set() enters the kernel only when the waiter sleeps.
class CallDone {
public:
    void Wait();
    void Set();
    bool IsSet() const { return state_.load(std::memory_order_acquire) == kSet; }

private:
    static constexpr std::uint32_t kPending = 0;
    static constexpr std::uint32_t kSet = 1;
    static constexpr std::uint32_t kSleeping = 2;  // pending, and the waiter sleeps on it

    // Written by the setter (kSet) and the waiter (kSleeping); the futex word.
    std::atomic<std::uint32_t> state_{kPending};
};

}  // namespace fif
