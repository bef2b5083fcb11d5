// The viewer's loading: a file becomes a new document, by a load run at once or on a reader
// thread, and the document takes the shown one's place on the window's thread.
#include "preview/adv_memo.h"

#include "platform/qt_dispatcher.h"
#include "platform/thread_base.h"
#include "preview/preview_load.h"

#include <utility>

namespace fif {
namespace {

// A large file clicked this soon after another large file's reading began waits this long
// before it reads, unless a newer click abandons it first: clicking through a list of
// large results reads only the file the user stops at.
constexpr auto kSettle = std::chrono::milliseconds(100);

// A thread that runs one load and hands its outcome to the window's thread, waiting there
// until the viewer has taken it. An abandoned load hands nothing: its thread ends, and what
// it made goes with it. It touches no widget: the document it fills belongs to nothing yet.
class TPreviewReader : public TThread {
public:
    TPreviewReader(std::shared_ptr<Dispatcher> dispatcher, std::shared_ptr<TPreviewLoad> load,
                   std::chrono::milliseconds delay, std::function<void()> handOver)
        : TThread(std::move(dispatcher)), load_(std::move(load)), delay_(delay), handOver_(std::move(handOver)) {
        FreeOnTerminate = true;
    }

protected:
    void Execute() override {
        NameThisThread("fif-preview");
        if (delay_.count() > 0 && !load_->Wait(delay_)) return;
        load_->Run();
        if (!load_->Abandoned()) Synchronize(handOver_);
    }

private:
    const std::shared_ptr<TPreviewLoad> load_;
    const std::chrono::milliseconds delay_;
    const std::function<void()> handOver_;
};

}  // namespace

void TAdvMemo::LoadFromFile(const std::string& path, TAdvCustomMemoStyler* style, LoadDone done) {
    SendScintilla(SCI_AUTOCCANCEL);
    SendScintilla(SCI_CALLTIPCANCEL);
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    undo_.Clear();
    SendScintilla(SCI_GOTOPOS, 0UL);
    selectionCleared_ = false;
    reveal_.reset();
    // The reset is reported while the old lines are still shown.
    NotifyIfCursorMoved();

    if (loading_) loading_->load->Abandon();
    auto load = std::make_shared<TPreviewLoad>(path, documents_);
    loading_ = std::make_unique<TLoading>(TLoading{load, style, std::move(done)});
    if (!load->Large()) {
        load->Run();
        Finish(load);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto delay = now - lastReaderStart_ < kSettle ? kSettle : std::chrono::milliseconds(0);
    lastReaderStart_ = now;
    auto* reader = new TPreviewReader(dispatcher_, load, delay, [this, load] { Finish(load); });
    try {
        reader->Start();
    } catch (const std::runtime_error& failure) {
        delete reader;
        load->Fail(failure.what());
        Finish(load);
    }
}

// The one way a load's outcome reaches the view, whichever thread ran it: a load that is
// no longer the newest is dropped, a failure is told and changes nothing, and a document
// is shown in the style chosen for it.
void TAdvMemo::Finish(const std::shared_ptr<TPreviewLoad>& load) {
    TLoadOutcome& outcome = load->Outcome();
    if (!loading_ || loading_->load != load) {
        outcome.document.reset();
        return;
    }
    const std::unique_ptr<TLoading> loading = std::move(loading_);
    if (!outcome.error.empty()) {
        if (loading->done) loading->done(QString::fromStdString(outcome.error));
        return;
    }
    ShowText(outcome, loading->style.data());
    outcome.document.reset();
    if (loading->done) loading->done(QString());
}

// Shows a loaded document in place of the old text, which goes with it, coloured by
// `style`. The new text is no undo step, and the cursor stands at its start.
void TAdvMemo::ShowText(TLoadOutcome& outcome, TAdvCustomMemoStyler* style) {
    // The old text goes first. Attaching a lexer clears the styles of the whole text shown,
    // which for a large text takes long, so the lexer is attached while the editor shows
    // an empty one. Our lexers colour what the editor asks them to, whichever document it
    // shows, so the new document then needs no more.
    SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
    rows_ = TViewerRowMap(outcome.info.longLines);
    rowLabelled_.clear();
    TakeStyle(style);
    AttachLexer();
    SendScintilla(SCI_SETDOCPOINTER, 0UL, outcome.document->Document());
    // What each document holds of its own.
    setUtf8(true);
    setEolMode(EolUnix);
    setTabWidth(kTabSize);
    setIndentationsUseTabs(false);
    shownFromCp949_ = outcome.info.fromCp949;
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    undo_.Clear();
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    selectionCleared_ = false;
    ShowLongLinesAsRows();
    FitGutter();
    holdsNoLines_ = outcome.info.lineCount == 0;
    NotifyIfCursorMoved();
    // The cursor stays at the start, so nothing above reported the new line count.
    if (LineCount() != reportedLineCount_) {
        reportedLineCount_ = LineCount();
        emit CursorChange();
    }
}

}  // namespace fif
