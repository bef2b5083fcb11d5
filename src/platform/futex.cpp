/*
 * Thin wrappers over the futex system call on an atomic 32-bit word. They use the private
 * operations, meant for threads of one process, and pass no timeout.
 */
#include "platform/futex.h"

#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fif {
namespace {

void Futex(std::atomic<std::uint32_t>& word, int op, std::uint32_t value) {
    // The kernel receives the atomic's own address as a plain 32-bit word, which is only right
    // when the atomic adds no storage.
    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), op, value, nullptr, nullptr, 0);
}

}  // namespace

void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected) {
    Futex(word, FUTEX_WAIT_PRIVATE, expected);
}

void FutexWakeAll(std::atomic<std::uint32_t>& word) { Futex(word, FUTEX_WAKE_PRIVATE, INT_MAX); }

}  // namespace fif
