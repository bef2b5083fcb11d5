// The viewer's editing: undo and redo within the limit, and copying the file's bytes.
#include "preview/adv_memo.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

namespace fif {
namespace {

// A key as QsciCommand writes it: the key code with the modifier bits.
int CommandKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return event.key() | static_cast<int>(modifiers);
}

}  // namespace

// Scintilla undoes on its own keys without asking; the keys are moved here so that every
// undo and redo goes through the limit.
void TAdvMemo::TakeOverUndoKeys() {
    const auto takeOver = [this](QsciCommand::Command command, int (&keys)[2]) {
        QsciCommand* binding = standardCommands()->find(command);
        if (!binding) return;
        keys[0] = binding->key();
        keys[1] = binding->alternateKey();
        binding->setKey(0);
        binding->setAlternateKey(0);
    };
    takeOver(QsciCommand::Undo, undoKeys_);
    takeOver(QsciCommand::Redo, redoKeys_);
    takeOver(QsciCommand::SelectionCopy, copyKeys_);
}

void TAdvMemo::keyPressEvent(QKeyEvent* event) {
    const int key = CommandKey(*event);
    const auto bound = [key](const int (&keys)[2]) { return key != 0 && (key == keys[0] || key == keys[1]); };
    if (bound(undoKeys_)) {
        undo();
        event->accept();
    } else if (bound(redoKeys_)) {
        redo();
        event->accept();
    } else if (bound(copyKeys_)) {
        copy();
        event->accept();
    } else {
        QsciScintilla::keyPressEvent(event);
    }
}

void TAdvMemo::undo() {
    if (!undo_.CanUndo() || !SendScintilla(SCI_CANUNDO)) return;
    SendScintilla(SCI_UNDO);
    undo_.Undone();
}

void TAdvMemo::redo() {
    if (!undo_.CanRedo() || !SendScintilla(SCI_CANREDO)) return;
    SendScintilla(SCI_REDO);
    undo_.Redone();
}

// The line ends between the rows of a long line are no part of the file's text, so they
// are not copied either.
void TAdvMemo::copy() {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    if (rows_.Empty() || caret == anchor) {
        QsciScintilla::copy();
        return;
    }
    const long from = std::min(caret, anchor), to = std::max(caret, anchor);
    const long firstLine = LineOfPosition(from), lastLine = LineOfPosition(to);
    std::string bytes;
    for (long line = firstLine; line <= lastLine; ++line) {
        const std::string lineBytes = LineBytes(line);
        const std::size_t start = line == firstLine ? static_cast<std::size_t>(ColumnOfPosition(from)) : 0;
        const std::size_t end = line == lastLine ? static_cast<std::size_t>(ColumnOfPosition(to)) : lineBytes.size();
        if (line > firstLine) bytes += '\n';
        bytes.append(lineBytes, start, end - start);
    }
    QApplication::clipboard()->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool TAdvMemo::CanUndoStep() const { return undo_.CanUndo() && SendScintilla(SCI_CANUNDO) != 0; }

void TAdvMemo::OnModified(int type) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    if (type & SC_MOD_BEFOREINSERT) holdsNoLines_ = false;
    // Each change the user makes counts as a step; undo and redo make none. The editor
    // may merge several into one step of its own (typing), so this counts at least as
    // many steps as it holds, and the newest kUndoLimit of its steps stay undoable.
    if (type & SC_PERFORMED_USER) undo_.Recorded();
}

}  // namespace fif
