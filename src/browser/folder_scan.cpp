#include "browser/folder_scan.h"

#include "platform/hand_over.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace fif {
namespace {

// What the window's thread did before it gave the pool a task happens before the task runs.
const char kToThePool = 0;

TFolderScan Scan(const QByteArray& path, TFolderReadMode mode, const std::vector<TFolderEntry>& previous,
                 const std::function<bool()>& canceled) {
    TFolderScan scan;
    scan.listing = ReadFolder(path, mode, canceled);
    if (!scan.listing.ok) return scan;
    const std::vector<TFolderEntry>& fresh = scan.listing.entries;
    scan.diff = DiffSorted(
        static_cast<int>(previous.size()), static_cast<int>(fresh.size()),
        [&](int oldIndex, int newIndex) { return CompareEntries(previous[oldIndex], fresh[newIndex]); },
        [&](int oldIndex, int newIndex) { return previous[oldIndex].SameAs(fresh[newIndex]); });
    return scan;
}

// Runs `work` on a pool thread and hands its result to `done` on the thread of `context`.
// `work` is given the question whether the returned future was canceled.
template <typename Result, typename Work>
QFuture<Result> RunOnPool(QObject* context, Work work, std::function<void(Result)> done) {
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();

    // The watcher belongs to the context: when the context goes, so does the delivery, while
    // the pool thread only ever touches the shared state of the future.
    // The pool thread and this one hand the work and its result over through the promise.
    const void* token = promise.get();
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, token, done = std::move(done)] {
        TakeOver(token);
        QFuture<Result> finished = watcher->future();
        watcher->deleteLater();
        if (finished.isCanceled() || finished.resultCount() == 0) return;
        done(finished.takeResult());
    });
    watcher->setFuture(future);

    std::function<void()> task = [promise, work = std::move(work)]() mutable {
        TakeOver(&kToThePool);
        Result result = work([&promise] { return promise->isCanceled(); });
        if (!promise->isCanceled()) promise->addResult(std::move(result));
        HandOver(promise.get());
        promise->finish();
    };
    HandOver(&kToThePool);
    QThreadPool::globalInstance()->start(std::move(task));
    return future;
}

}  // namespace

QFuture<TFolderScan> StartFolderScan(QObject* context, const QByteArray& path, TFolderReadMode mode,
                                     TSharedEntries previous, std::function<void(TFolderScan)> done) {
    if (!previous) previous = std::make_shared<const std::vector<TFolderEntry>>();
    return RunOnPool<TFolderScan>(
        context,
        [path, mode, previous](const std::function<bool()>& canceled) mutable {
            TFolderScan scan = Scan(path, mode, *previous, canceled);
            previous.reset();  // here, rather than wherever the task happens to be destroyed
            return scan;
        },
        std::move(done));
}

void StartSubfolderProbe(QObject* context, const QByteArray& path, std::function<void(bool)> done) {
    RunOnPool<bool>(
        context, [path](const std::function<bool()>&) { return HoldsSubfolder(path); }, std::move(done));
}

void DisposeInBackground(TSharedEntries entries) {
    constexpr std::size_t kWorthMoving = 1000;
    if (!entries || entries.use_count() > 1 || entries->size() < kWorthMoving) return;
    std::function<void()> task = [junk = std::move(entries)]() mutable {
        TakeOver(&kToThePool);
        junk.reset();
    };
    HandOver(&kToThePool);
    QThreadPool::globalInstance()->start(std::move(task));
}

}  // namespace fif
