#pragma once

// The preview pane as the window lays it out, for the preview's widget tests.
#include "preview/adv_memo.h"
#include "preview/preview_pane.h"
#include "styles/memo_styler.h"

#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fif {

// Whether the process's resident memory tells what the program holds: ThreadSanitizer keeps
// shadow memory several times the size of all that the program touches.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kResidentMemoryIsTheProgramsOwn = false;
#else
inline constexpr bool kResidentMemoryIsTheProgramsOwn = true;
#endif

// Writes `bytes` as the file `name` in the fixture folder `dir`; returns the folder's path
// with its slash.
inline std::string WriteFixture(const QTemporaryDir& dir, const std::string& name, const std::string& bytes) {
    std::ofstream(dir.filePath(QString::fromStdString(name)).toStdString(), std::ios::binary) << bytes;
    return dir.path().toStdString() + "/";
}

// A window as the program lays the pane out: a search box that holds the focus first, the
// find-next box, and the viewer; status panel 2 is a string.
struct TPreviewWindow {
    TPreviewWindow() {
        auto* layout = new QVBoxLayout(&window);
        searchEdit = new QLineEdit(&window);
        findNextEdit = new QLineEdit(&window);
        memo = new TAdvMemo(&window);
        layout->addWidget(searchEdit);
        layout->addWidget(findNextEdit);
        layout->addWidget(memo, 1);
        pane = std::make_unique<TPreviewPane>(
            memo, findNextEdit, [this](std::string_view extension) { return LookUp(extension); },
            [this](const QString& text) { status = text; }, [this](const QString& message) { failures << message; });
        QObject::connect(memo, &TAdvMemo::CursorChange, [this] { pane->CursorChanged(); });
        window.resize(640, 320);
    }

    TAdvCustomMemoStyler* LookUp(std::string_view extension) {
        lookedUp.emplace_back(extension);
        if (extension == ".sql") return sql;
        return extension == ".pas" ? pascal : nullptr;
    }

    bool Show() {
        window.show();
        window.activateWindow();
        searchEdit->setFocus();
        return QTest::qWaitForWindowActive(&window);
    }

    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
        return memo->SendScintilla(message, wParam, lParam);
    }
    long Anchor() const { return Send(QsciScintillaBase::SCI_GETANCHOR); }
    long Caret() const { return Send(QsciScintillaBase::SCI_GETCURRENTPOS); }
    bool HasSelection() const { return Anchor() != Caret(); }
    std::string Selected() const {
        std::string text(static_cast<std::size_t>(std::abs(Caret() - Anchor())) + 1, '\0');
        memo->SendScintilla(QsciScintillaBase::SCI_GETSELTEXT, 0UL, text.data());
        text.resize(std::strlen(text.c_str()));
        return text;
    }

    QWidget window;
    QLineEdit* searchEdit;
    QLineEdit* findNextEdit;
    TAdvMemo* memo;
    std::unique_ptr<TPreviewPane> pane;
    QString status;
    QStringList failures;  // what the error box would have said
    TAdvCustomMemoStyler* pascal = nullptr;
    TAdvCustomMemoStyler* sql = nullptr;
    std::vector<std::string> lookedUp;
};

}  // namespace fif
