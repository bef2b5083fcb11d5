#pragma once

// Hand-overs between threads through a library that ThreadSanitizer cannot see into (Qt's
// thread pool and its futures are not built with it, and their own frames cannot be named
// in a suppression): what one thread did before HandOver(token) happens before what another
// does after TakeOver(token) with the same token. They do nothing in any other build.

namespace fif {

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_release(void* address);
extern "C" void __tsan_acquire(void* address);
inline void HandOver(const void* token) { __tsan_release(const_cast<void*>(token)); }
inline void TakeOver(const void* token) { __tsan_acquire(const_cast<void*>(token)); }
#else
inline void HandOver(const void*) {}
inline void TakeOver(const void*) {}
#endif

}  // namespace fif
