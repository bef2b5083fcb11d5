#include "search/scan_ahead.h"

#include "platform/futex.h"
#include "platform/thread_base.h"

#include <system_error>

namespace fif {

ScanAhead::ScanAhead(std::size_t count, std::size_t bufferBytes, Scan scan)
    : count_(count),
      bufferBytes_(bufferBytes),
      scan_(std::move(scan)),
      answers_(std::make_unique<std::atomic<std::uint32_t>[]>(count)) {
    // A helper pays only with a processor of its own, and only with something to share.
    if (count_ < 2 || std::thread::hardware_concurrency() < 2) return;
    try {
        helper_ = std::thread([this] { HelperLoop(); });
    } catch (const std::system_error&) {
        // No room for another thread: the worker reads every file itself.
    }
}

ScanAhead::~ScanAhead() {
    stop_.store(true, std::memory_order_relaxed);
    if (helper_.joinable()) helper_.join();
}

bool ScanAhead::Claim(std::size_t& index) {
    if (nextClaim_.load(std::memory_order_relaxed) >= count_) return false;
    index = nextClaim_.fetch_add(1, std::memory_order_relaxed);
    return index < count_;
}

void ScanAhead::Read(std::size_t index, std::vector<char>& buffer) {
    const bool hit = scan_(index, buffer, stop_);
    answers_[index].store(hit ? kHit : kMiss, std::memory_order_seq_cst);
    if (awaited_.load(std::memory_order_seq_cst) == index) FutexWakeAll(answers_[index]);
}

void ScanAhead::HelperLoop() {
    NameThisThread("fif-read-ahead");
    std::vector<char> buffer(bufferBytes_);
    std::size_t index = 0;
    while (!stop_.load(std::memory_order_relaxed) && Claim(index)) Read(index, buffer);
}

bool ScanAhead::Contains(std::size_t index) {
    for (;;) {
        const std::uint32_t answer = answers_[index].load(std::memory_order_acquire);
        if (answer != kOpen) return answer == kHit;
        // The helper reads `index` or has it claimed: read the next file meanwhile.
        std::size_t next = 0;
        if (Claim(next)) {
            if (workerBuffer_.empty()) workerBuffer_.resize(bufferBytes_);
            Read(next, workerBuffer_);
            continue;
        }
        // Nothing left to read but `index`, which the helper is reading: sleep until its
        // answer is in. The helper stores the answer before it looks at awaited_, and the
        // worker names itself before it looks at the answer, so one of them sees the other.
        awaited_.store(index, std::memory_order_seq_cst);
        if (answers_[index].load(std::memory_order_seq_cst) == kOpen) FutexWait(answers_[index], kOpen);
        awaited_.store(kNobody, std::memory_order_relaxed);
    }
}

}  // namespace fif
