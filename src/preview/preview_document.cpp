#include "preview/preview_document.h"

#include <Qsci/qsciscintillabase.h>

#include <cstdint>
#include <new>

namespace fif {
namespace {

// An editor that only makes documents. It is never shown and handles no event, so the
// window's thread never enters it once it is made: a change of the application's palette,
// font or style, which reaches every widget, would otherwise have it redraw and measure
// its lines while a reader thread has it make a document.
class TMakerEditor : public QsciScintillaBase {
public:
    TMakerEditor() { setAttribute(Qt::WA_DontShowOnScreen); }

protected:
    bool event(QEvent*) override { return true; }
    bool viewportEvent(QEvent*) override { return true; }
};

}  // namespace

std::atomic<int> TNewDocument::alive_{0};

TNewDocument::TNewDocument(ILoader* loader) : loader_(loader) { alive_.fetch_add(1); }

TNewDocument::~TNewDocument() {
    loader_->Release();
    alive_.fetch_sub(1);
}

void TNewDocument::Append(std::string_view text) {
    if (loader_->AddData(text.data(), static_cast<std::ptrdiff_t>(text.size())) != QsciScintillaBase::SC_STATUS_OK)
        throw std::bad_alloc();
}

void* TNewDocument::Document() {
    if (!document_) document_ = loader_->ConvertToDocument();
    return document_;
}

TDocumentMaker::TDocumentMaker() : maker_(std::make_unique<TMakerEditor>()) {}

TDocumentMaker::~TDocumentMaker() = default;

std::unique_ptr<TNewDocument> TDocumentMaker::Create(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!maker_) return nullptr;
    // The editor grows its text by a sixth, copying it, once the room left is no more than
    // the text added, and the viewer's first look at the text (SCI_GETCHARACTERPOINTER)
    // asks for room for one byte more: two bytes more than the text keep it from that.
    const unsigned long room = static_cast<unsigned long>(bytes + 2);
    const long loader = maker_->SendScintilla(QsciScintillaBase::SCI_CREATELOADER, room,
                                              static_cast<long>(QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT));
    if (loader == 0) throw std::bad_alloc();
    auto* made = reinterpret_cast<ILoader*>(static_cast<std::intptr_t>(loader));
    try {
        return std::make_unique<TNewDocument>(made);
    } catch (...) {
        made->Release();
        throw;
    }
}

void TDocumentMaker::Close() {
    const std::lock_guard<std::mutex> lock(mutex_);
    maker_.reset();
}

}  // namespace fif
