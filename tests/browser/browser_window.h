#pragma once

#include "browser/shell_combo.h"
#include "browser/shell_link.h"
#include "browser/shell_list.h"
#include "browser/shell_list_model.h"
#include "browser/shell_tree.h"
#include "platform/code_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace fif::testing_support {

// The three controls on one link, laid out as the window does.
struct TBrowserWindow {
    QWidget window;
    TJamShellLink* link = new TJamShellLink(&window);
    TJamShellCombo* combo = new TJamShellCombo(&window);
    TJamShellTree* tree = new TJamShellTree(&window);
    TJamShellList* list = new TJamShellList(&window);

    TBrowserWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addWidget(tree);
        layout->addWidget(list);
        tree->SetShellLink(link);
        list->SetShellLink(link);
        combo->SetShellLink(link);
        window.resize(600, 500);
        window.show();
    }

    // The row of the list that shows `name`, or -1.
    int ListRow(const QString& name) const {
        const TShellListModel* model = list->ShellModel();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == name) return row;
        return -1;
    }
};

// Types `text` into the focus widget a character at a time, as a keyboard (or an input
// method, for characters no key gives) does; QTest::keyClicks knows Latin-1 only.
inline void TypeIntoFocus(const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

inline QByteArray BytesOf(const QString& text) {
    return QByteArray::fromStdString(
        codepage::FromWide(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size())));
}

}  // namespace fif::testing_support
