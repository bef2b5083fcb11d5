/*
 * Hands calls from worker threads to one serving thread through a linked list of entries that live
 * on the callers' stacks, guarded by one mutex. RunAndWait appends at the tail and blocks on its
 * entry; ProcessUntil or RunQueuedCalls pop from the head and run each call outside the lock;
 * Close releases every queued caller with ran still false.
 */
#include "queued_dispatcher.h"

namespace fif {

bool QueuedDispatcher::RunAndWait(const std::function<void()>& call) {
    Pending pending{&call};
    bool wakeSleeper;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        if (tail_) tail_->next = &pending; else head_ = &pending;
        tail_ = &pending;
        wakeSleeper = processorSleeps_;
        // Under the lock, so that once Close() has returned no worker wakes anything.
        WakeProcessor();
    }
    // Notified only after the lock is dropped, so the woken processor does not block on the mutex
    // at once.
    if (wakeSleeper) queued_.notify_one();
    pending.done.Wait();
    return pending.ran;
}

// The caller holds mutex_ and the queue is not empty.
QueuedDispatcher::Pending* QueuedDispatcher::PopLocked() {
    Pending* pending = head_;
    head_ = pending->next;
    if (!head_) tail_ = nullptr;
    return pending;
}

void QueuedDispatcher::ProcessUntil(const std::function<bool()>& done) {
    while (!done()) {
        Pending* pending;
        {
            std::unique_lock lock(mutex_);
            processorSleeps_ = true;
            queued_.wait(lock, [&] { return head_ || closed_; });
            processorSleeps_ = false;
            if (closed_) return;
            pending = PopLocked();
        }
        RunOne(pending);
    }
}

void QueuedDispatcher::RunQueuedCalls() {
    for (;;) {
        Pending* pending;
        {
            std::lock_guard lock(mutex_);
            if (!head_ || closed_) return;
            pending = PopLocked();
        }
        RunOne(pending);
    }
}

void QueuedDispatcher::RunOne(Pending* pending) {
    // Taken off the queue, the entry is this thread's alone until `done` releases its caller.
    (*pending->call)();
    pending->ran = true;
    pending->done.Set();
}

void QueuedDispatcher::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        while (head_) PopLocked()->done.Set();
    }
    queued_.notify_all();
}

}  // namespace fif
