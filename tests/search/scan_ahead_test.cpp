#include "search/scan_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace fif {
namespace {

using namespace std::chrono_literals;

// Whether candidate i "holds the text" in these tests.
bool IsHit(std::size_t index) { return index % 3 == 1; }

// Records which candidates were read, and how often.
class ReadLog {
public:
    void Add(std::size_t index) {
        std::lock_guard lock(mutex_);
        reads_.insert(index);
        ++total_;
    }
    std::size_t Distinct() {
        std::lock_guard lock(mutex_);
        return reads_.size();
    }
    std::size_t Total() {
        std::lock_guard lock(mutex_);
        return total_;
    }

private:
    std::mutex mutex_;
    std::multiset<std::size_t> reads_;
    std::size_t total_ = 0;
};

struct TCase {
    const char* name;
    std::size_t count;
    // Every `slowEvery`-th candidate takes `slowFor` to read, so that the worker finds
    // the helper still reading the one it asks for and has to sleep on it.
    std::size_t slowEvery;
    std::chrono::microseconds slowFor;
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

class ScanAheadTest : public testing::TestWithParam<TCase> {};

TEST_P(ScanAheadTest, EveryCandidateIsReadOnceAndAnsweredInOrder) {
    const TCase& c = GetParam();
    ReadLog log;
    ScanAhead scan(c.count, 16, [&](std::size_t index, std::vector<char>& buffer, const std::atomic<bool>&) {
        EXPECT_EQ(buffer.size(), 16u);
        if (c.slowEvery != 0 && index % c.slowEvery == 0) std::this_thread::sleep_for(c.slowFor);
        log.Add(index);
        return IsHit(index);
    });
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(scan.Contains(i), IsHit(i)) << "candidate " << i;
    EXPECT_EQ(log.Distinct(), c.count);
    EXPECT_EQ(log.Total(), c.count) << "a candidate was read twice";
}

INSTANTIATE_TEST_SUITE_P(Contention, ScanAheadTest,
                         testing::Values(TCase{"one", 1, 0, 0us}, TCase{"two", 2, 0, 0us},
                                         TCase{"manyQuick", 20'000, 0, 0us},
                                         TCase{"someSlow", 2'000, 7, 200us},
                                         TCase{"everyOneSlow", 200, 1, 300us}),
                         [](const auto& info) { return std::string(info.param.name); });

// The worker gives up early (a cancelled search) while the helper is in the middle of a
// huge file: the helper abandons that read, reads nothing more, and the scan's end does
// not wait for the rest.
TEST(ScanAheadStopTest, EndingEarlyAbandonsTheHelpersReadAndReadsNoMore) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "no helper on one processor";
    constexpr std::size_t kCount = 1'000;
    const auto worker = std::this_thread::get_id();
    ReadLog log;
    std::atomic<bool> longReadBegun{false};
    {
        ScanAhead scan(kCount, 16, [&](std::size_t index, std::vector<char>&, const std::atomic<bool>& abandon) {
            log.Add(index);
            if (index >= 5 && std::this_thread::get_id() != worker) {
                // A huge file, read "chunk by chunk" until told to give up.
                longReadBegun = true;
                while (!abandon.load()) std::this_thread::sleep_for(1ms);
            }
            return IsHit(index);
        });
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(scan.Contains(i), IsHit(i));
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!longReadBegun && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(longReadBegun) << "the helper never read ahead";
    }
    const std::size_t readAtTheEnd = log.Total();
    EXPECT_LT(readAtTheEnd, 20u) << "the helper went on reading although the search ended";
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(log.Total(), readAtTheEnd) << "a read began after the scan ended";
}

}  // namespace
}  // namespace fif
