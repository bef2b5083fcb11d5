#include "preview/preview_document.h"

#include <Qsci/qsciscintillabase.h>

#include <cstdint>
#include <new>

namespace fif {

void TNewDocument::Append(std::string_view text) {
    if (loader_->AddData(text.data(), static_cast<std::ptrdiff_t>(text.size())) != QsciScintillaBase::SC_STATUS_OK)
        throw std::bad_alloc();
}

void* TNewDocument::Document() {
    if (!document_) document_ = loader_->ConvertToDocument();
    return document_;
}

std::unique_ptr<TNewDocument> TDocumentMaker::Create(std::size_t bytes) {
    // Making a document touches nothing of the editor but its own construction of the new
    // document, so it may be asked from another thread; the lock keeps the editor alive
    // meanwhile.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!editor_) return nullptr;
    // The editor grows its text by a sixth, copying it, once the room left is no more than
    // the text added, and the viewer's first look at the text (SCI_GETCHARACTERPOINTER)
    // asks for room for one byte more: two bytes more than the text keep it from that.
    const unsigned long room = static_cast<unsigned long>(bytes + 2);
    const long loader = editor_->SendScintilla(QsciScintillaBase::SCI_CREATELOADER, room,
                                               static_cast<long>(QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT));
    if (loader == 0) throw std::bad_alloc();
    return std::make_unique<TNewDocument>(reinterpret_cast<ILoader*>(static_cast<std::intptr_t>(loader)));
}

void TDocumentMaker::EditorGone() {
    const std::lock_guard<std::mutex> lock(mutex_);
    editor_ = nullptr;
}

}  // namespace fif
