#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>

class QsciScintillaBase;

// The editor's interface for filling a new document on any thread, declared here as its
// library declares it (in ILoader.h, which the editor's package does not install): the
// same name and the same virtual functions in the same order. The lengths given are at
// most a few megabytes, within the library's position type however wide it is.
class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;
};

namespace fif {

// A new editor document being filled with text, by one thread at a time. Filling it
// stores the text and finds its lines, which for a large file is most of the work of
// showing it. The document belongs to nothing but this object and touches no editor
// until one shows it; it is dropped with this object unless an editor has shown it by
// then (the editor holds a reference of its own). The editor library counts references
// without atomics, so this object goes on the thread that shows the document, or on the
// filling thread when none does.
class TNewDocument {
public:
    explicit TNewDocument(ILoader* loader);
    ~TNewDocument();
    TNewDocument(const TNewDocument&) = delete;
    TNewDocument& operator=(const TNewDocument&) = delete;

    // Appends text; throws std::bad_alloc when the document cannot hold it.
    void Append(std::string_view text);
    // The document, for SCI_SETDOCPOINTER, once everything is appended.
    void* Document();

    // How many new documents exist: made and neither shown and let go nor dropped.
    static int Alive() { return alive_.load(); }

private:
    ILoader* loader_;
    void* document_ = nullptr;
    static std::atomic<int> alive_;
};

// Makes new documents for the viewer from any thread, until it is closed.
//
// The editor library makes a document only through an editor (SCI_CREATELOADER), and in
// this version that message also rebuilds the asking editor's record of which lines it
// shows, deleting the old one: asked of the shown viewer while it draws, it would pull
// that record from under the drawing (and the viewer then draws only its first line). So
// documents are made by an editor of their own that is never shown and takes no events,
// only ever used under the lock. Making the document there, on the thread that fills it,
// also keeps the window from waiting while the room for a large text is cleared (a tenth
// of a second or more per 100 MB).
class TDocumentMaker {
public:
    TDocumentMaker();  // on the window's thread
    ~TDocumentMaker();
    TDocumentMaker(const TDocumentMaker&) = delete;
    TDocumentMaker& operator=(const TDocumentMaker&) = delete;

    // A new empty document with room for `bytes` of text (and their styles) made at once,
    // so that it never grows by copying itself. Null once closed. Throws std::bad_alloc.
    std::unique_ptr<TNewDocument> Create(std::size_t bytes);
    // On the window's thread, before it lets the viewer go: no document is made from now
    // on, and the editor that made them goes.
    void Close();

private:
    std::mutex mutex_;
    std::unique_ptr<QsciScintillaBase> maker_;  // guarded by mutex_
};

}  // namespace fif
