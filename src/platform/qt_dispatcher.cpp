#include "platform/qt_dispatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace fif {

// Wakes the user-interface thread's event loop through an event counter that the loop
// watches, and runs the queued calls there. Waking costs one write by the worker and one
// read here, and nothing is allocated per call, as posting an event would.
class QtDispatcher::Waker : public QObject {
public:
    Waker(QObject* owner, QtDispatcher* dispatcher)
        : QObject(owner), dispatcher_(dispatcher), fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (fd_ < 0) throw std::runtime_error("eventfd failed");
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Waker::RunQueuedCalls);
    }

    ~Waker() override {
        delete notifier_;  // stops watching before the counter goes
        ::close(fd_);
    }

    // Any thread; the dispatcher calls it under its lock and only while open.
    void Wake() {
        const std::uint64_t one = 1;
        while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }

private:
    void RunQueuedCalls() {
        // Reset the counter before taking the calls: a call queued after this read has
        // its own wake-up, so none waits for a later one.
        std::uint64_t count;
        while (::read(fd_, &count, sizeof count) < 0 && errno == EINTR) {
        }
        dispatcher_->RunQueuedCalls();
    }

    QtDispatcher* dispatcher_;  // outlives the waker: the owner holds it until it detaches
    const int fd_;
    QSocketNotifier* notifier_;
};

std::shared_ptr<QtDispatcher> QtDispatcher::Create(QObject* owner) {
    auto dispatcher = std::make_shared<QtDispatcher>();
    dispatcher->waker_ = new Waker(owner, dispatcher.get());
    return dispatcher;
}

void QtDispatcher::CloseAndDetach() {
    Close();  // takes the queue's lock: no worker is inside WakeProcessor after this
    waker_ = nullptr;
}

void QtDispatcher::WakeProcessor() {
    if (waker_) waker_->Wake();
}

}  // namespace fif
