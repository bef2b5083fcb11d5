#pragma once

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

// A new editor document being filled with text. Filling it stores the text and finds its
// lines, which for a large file is most of the work of showing it, and may run on any
// thread. The document is dropped with this object unless an editor has shown it by then
// (the editor holds a reference of its own).
class TNewDocument {
public:
    explicit TNewDocument(ILoader* loader) : loader_(loader) {}
    ~TNewDocument() { loader_->Release(); }
    TNewDocument(const TNewDocument&) = delete;
    TNewDocument& operator=(const TNewDocument&) = delete;

    // Appends text; throws std::bad_alloc when the document cannot hold it.
    void Append(std::string_view text);
    // The document, for SCI_SETDOCPOINTER, once everything is appended.
    void* Document();

private:
    ILoader* loader_;
    void* document_ = nullptr;
};

// Makes new documents for one editor from any thread, for as long as the editor lives.
class TDocumentMaker {
public:
    explicit TDocumentMaker(QsciScintillaBase* editor) : editor_(editor) {}

    // A new empty document with room for `bytes` of text (and their styles) made at once,
    // so that it never grows by copying itself. Null once the editor is gone.
    std::unique_ptr<TNewDocument> Create(std::size_t bytes);
    // The editor is being destroyed: no document is made from now on.
    void EditorGone();

private:
    std::mutex mutex_;
    QsciScintillaBase* editor_;
};

}  // namespace fif
