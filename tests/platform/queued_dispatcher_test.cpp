#include "platform/queued_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace fif {
namespace {

// Several workers hand many short calls over at once while the serving thread closes the
// dispatcher halfway. Run under ThreadSanitizer, this checks the hand-over for data races
// on the queue and on each call's own state, and that every caller is released.
TEST(QueuedDispatcherTest, ManyShortCallsWithACloseInTheMiddleReleaseEveryCaller) {
    constexpr int kWorkers = 4;
    constexpr int kCallsEach = 2000;
    constexpr int kCloseAfter = kWorkers * kCallsEach / 2;
    QueuedDispatcher dispatcher;
    int runOnServer = 0;  // touched only by the calls, that is on the serving thread
    std::atomic<bool> closed{false};
    std::atomic<int> ranAfterClose{0};
    std::vector<int> accepted(kWorkers, 0);
    std::vector<int> refusedThenAccepted(kWorkers, 0);

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            bool refused = false;
            for (int i = 0; i < kCallsEach; ++i) {
                int local = 0;  // on the worker's stack, written by the serving thread
                const bool ran = dispatcher.RunAndWait([&] {
                    if (closed.load()) ranAfterClose.fetch_add(1);
                    ++runOnServer;
                    local = i + 1;
                });
                if (ran) {
                    ++accepted[w];
                    EXPECT_EQ(local, i + 1);  // the call's effect is visible once it returns
                    if (refused) ++refusedThenAccepted[w];
                } else {
                    refused = true;
                    EXPECT_EQ(local, 0);
                }
            }
        });
    }

    dispatcher.ProcessUntil([&] { return runOnServer >= kCloseAfter; });
    closed.store(true);
    dispatcher.Close();
    for (auto& worker : workers) worker.join();

    int totalAccepted = 0;
    for (int w = 0; w < kWorkers; ++w) {
        totalAccepted += accepted[w];
        EXPECT_EQ(refusedThenAccepted[w], 0) << "worker " << w << " had a call run after one was refused";
    }
    EXPECT_EQ(runOnServer, kCloseAfter);
    EXPECT_EQ(totalAccepted, runOnServer);
    EXPECT_EQ(ranAfterClose.load(), 0);
}

}  // namespace
}  // namespace fif
