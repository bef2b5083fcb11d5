#pragma once

#include <atomic>
#include <cstdint>

namespace fif {

// The kernel's wait queue on one 32-bit word, for threads of this process: a waiter
// sleeps without spinning, a waker enters the kernel only when it knows of a sleeper.

// Sleeps while `word` still holds `expected`. May return early (a wake-up meant for
// another value, a signal): callers look at the word again.
void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected);

// Wakes every thread sleeping on `word`. Harmless when none sleeps, or when the word's
// memory has been let go by a waiter that saw the change first.
void FutexWakeAll(std::atomic<std::uint32_t>& word);

}  // namespace fif
