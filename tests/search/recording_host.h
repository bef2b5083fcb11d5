#pragma once

#include "platform/queued_dispatcher.h"
#include "platform/thread_base.h"
#include "search/search_host.h"

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fif::testing_support {

// Answers the walk with a function of the test's, or "on" without one. The walk asks at
// every sub-folder it meets; past kMaxSubFolders it gets "off", so that a walk that runs
// away (a link loop it follows) ends soon and with a wrong result instead of filling the
// memory for as long as the paths grow.
class ScriptedSwitch : public SubDirectorySwitch {
public:
    static constexpr int kMaxSubFolders = 10000;

    ScriptedSwitch(std::function<bool()> script, std::shared_ptr<std::atomic<int>> asked)
        : script_(std::move(script)), asked_(std::move(asked)) {}
    bool Checked() const override {
        if (asked_->fetch_add(1) >= kMaxSubFolders) return false;
        return script_ ? script_() : true;
    }

private:
    std::function<bool()> script_;
    std::shared_ptr<std::atomic<int>> asked_;
};

// A host that writes every notification the worker makes into a transcript, one line
// each, and runs the worker's synchronous calls on the test's own thread. It keeps at
// most kMaxLines lines and kMaxRows rows; what comes after is counted, not kept.
class RecordingHost : public SearchHost, TResultView, TProgressBar {
public:
    std::shared_ptr<Dispatcher> UiDispatcher() override { return dispatcher; }
    TResultView& ResultView() override { return *this; }
    TProgressBar& ProgressBar() override { return *this; }

    std::u16string SelectedFolder() override {
        Log("root");
        return root;
    }
    std::shared_ptr<const SubDirectorySwitch> SubDirectory() override {
        return std::make_shared<ScriptedSwitch>(subDirectory, subFoldersAsked);
    }

    void AppendRecord() override {
        lastRowDropped = rows.size() >= kMaxRows;
        if (lastRowDropped) ++dropped;
        else rows.emplace_back();
        if (onAppend) onAppend();
    }
    int RecordCount() const override { return static_cast<int>(rows.size()); }
    void SetValue(int record, int item, const std::string& text) override {
        if (lastRowDropped) return;
        (item == 0 ? rows[record].first : rows[record].second) = text;
        if (item == 1) Log("hit " + rows[record].second + rows[record].first);
    }

    void SetMin(double value) override { Log("min " + Number(value)); }
    void SetMax(double value) override { Log("max " + Number(value)); }
    void SetPosition(double value) override {
        Log("pos " + Number(value));
        if (onPosition) onPosition(value);
    }

    // Runs the worker's calls until its completion handler has run and the worker has
    // freed itself.
    void RunUntilFinished() {
        dispatcher->ProcessUntil([&] { return finished; });
        TThread::WaitForAllThreads();
    }
    TThread::TNotifyEvent Completion() {
        return [this](TThread*) {
            Log("done");
            ++completions;
            finished = true;
        };
    }

    void Log(const std::string& line) {
        if (lines++ < kMaxLines) transcript += line + "\n";
        else ++dropped;
    }

    // True when the search went beyond what any test's tree holds: it ran away.
    bool RanAway() const { return dropped > 0 || *subFoldersAsked > ScriptedSwitch::kMaxSubFolders; }

    static constexpr std::size_t kMaxLines = 100000;
    static constexpr std::size_t kMaxRows = 10000;

    std::shared_ptr<QueuedDispatcher> dispatcher = std::make_shared<QueuedDispatcher>();
    std::u16string root;
    std::function<bool()> subDirectory;  // called on the worker thread
    std::function<void()> onAppend;      // called on the test thread
    std::function<void(double)> onPosition;
    std::vector<std::pair<std::string, std::string>> rows;  // name, folder
    std::string transcript;
    std::size_t lines = 0;
    std::size_t dropped = 0;  // lines and rows past the caps
    bool lastRowDropped = false;
    std::shared_ptr<std::atomic<int>> subFoldersAsked = std::make_shared<std::atomic<int>>(0);
    int completions = 0;
    bool finished = false;

private:
    static std::string Number(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

}  // namespace fif::testing_support
