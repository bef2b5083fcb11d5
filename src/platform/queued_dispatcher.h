#pragma once

#include "dispatcher.h"
#include "platform/call_done.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace fif {

// Worker threads queue their calls; the user-interface thread runs them, either in
// ProcessUntil() (programs without an event loop) or in RunQueuedCalls() when its event
// loop is woken (see WakeProcessor).
//
// A search makes one call per file, so the hand-over must cost nothing while nobody
// waits: both sides sleep in the kernel (no busy-waiting, no yielding, which only pay
// while each side has a core of its own), and a call allocates nothing: its queue entry
// lives on the caller's stack for as long as the caller waits.
class QueuedDispatcher : public Dispatcher {
public:
    bool RunAndWait(const std::function<void()>& call) override;

    // Runs queued calls on the calling thread until `done()` holds after a call (or at once).
    void ProcessUntil(const std::function<bool()>& done);

    // Runs the calls queued now, without waiting for more.
    void RunQueuedCalls();

    // From now on no call is run: queued ones are dropped and their callers released.
    void Close();

protected:
    // Called on the worker's thread after each call was queued, to wake an event loop.
    // Runs under the queue's lock: it must not call back into the dispatcher.
    virtual void WakeProcessor() {}

private:
    // One queued call, on its caller's stack.
    struct Pending {
        explicit Pending(const std::function<void()>* c) : call(c) {}
        const std::function<void()>* call;
        Pending* next = nullptr;  // guarded by mutex_ while queued
        bool ran = false;         // written before `done` is set, read after it
        CallDone done;
    };

    Pending* PopLocked();
    static void RunOne(Pending* pending);

    std::mutex mutex_;
    std::condition_variable queued_;  // a call was queued or the dispatcher closed
    Pending* head_ = nullptr;         // guarded by mutex_; oldest call first
    Pending* tail_ = nullptr;         // guarded by mutex_
    bool processorSleeps_ = false;    // guarded by mutex_: ProcessUntil waits on queued_
    bool closed_ = false;             // guarded by mutex_
};

}  // namespace fif
