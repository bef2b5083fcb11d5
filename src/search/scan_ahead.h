#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace fif {

// Answers, for each candidate of a search in turn, whether it holds the search text,
// with one helper thread reading ahead of the worker. The worker spends most of a search
// waiting for the window to take each step; meanwhile the helper reads the next files
// on the other core. Candidates are claimed in order by whichever thread is free, so
// the worker reads too whenever the helper has not got that far.
//
// Without a second processor, or when no thread can be had, the worker reads alone.
class ScanAhead {
public:
    // Reads candidate `index` with `buffer` as its read buffer; gives up early (with any
    // answer) once `abandon` is set. Called from both threads at once, for different
    // candidates.
    using Scan = std::function<bool(std::size_t index, std::vector<char>& buffer, const std::atomic<bool>& abandon)>;

    ScanAhead(std::size_t count, std::size_t bufferBytes, Scan scan);
    // Stops the helper after its current read and waits for it.
    ~ScanAhead();
    ScanAhead(const ScanAhead&) = delete;
    ScanAhead& operator=(const ScanAhead&) = delete;

    // Whether candidate `index` holds the text; blocks only while the helper is still
    // reading that very file and no other is left to read. For the worker only, with
    // indices in ascending order.
    bool Contains(std::size_t index);

private:
    enum : std::uint32_t { kOpen = 0, kMiss = 1, kHit = 2 };
    static constexpr std::size_t kNobody = SIZE_MAX;

    // Takes the next unread candidate; false when none is left.
    bool Claim(std::size_t& index);
    void Read(std::size_t index, std::vector<char>& buffer);
    void HelperLoop();

    const std::size_t count_;
    const std::size_t bufferBytes_;
    const Scan scan_;
    std::vector<char> workerBuffer_;
    // One futex word per candidate: kOpen until its answer is in.
    const std::unique_ptr<std::atomic<std::uint32_t>[]> answers_;
    std::atomic<std::size_t> nextClaim_{0};
    // The candidate the worker sleeps on, so that the helper wakes it only then.
    std::atomic<std::size_t> awaited_{kNobody};
    std::atomic<bool> stop_{false};
    std::thread helper_;
};

}  // namespace fif
