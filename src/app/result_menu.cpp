/*
 * Builds the result list's context menu on demand for the focused row. Its items open the file,
 * show it in the file manager, or copy its full path or file name. Each item's action runs through
 * RunHandler.
 */
#include "app/result_menu.h"

#include "app/error_box.h"
#include "platform/file_manager.h"
#include "platform/file_opener.h"
#include "platform/path_transfer.h"
#include "platform/qt_text.h"
#include "results/result_grid.h"

#include <QMenu>

namespace fif {

TResultMenu::TResultMenu(TResultGrid* grid, QWidget* window, std::function<void()> open)
    : QObject(window), grid_(grid), window_(window), open_(std::move(open)) {}

void TResultMenu::Popup(const QPoint& at) {
    const int record = grid_->FocusedRecord();
    // With no focused row there is no menu.
    if (record < 0) return;
    auto* menu = new QMenu(window_);
    menu->setObjectName(QStringLiteral("ResultMenu"));
    // The menu deletes itself once closed, so every popup builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each item acts on the row focused when the menu came up, if the list still holds it.
    const auto item = [this, menu, record](const QString& text, std::function<void(int)> act) {
        connect(menu->addAction(text), &QAction::triggered, this, [this, record, act] {
            // The row number is captured when the menu opens; if the list has since shrunk below
            // it, the item does nothing.
            if (record < grid_->RecordCount()) RunHandler([&] { act(record); });
        });
    };
    item(QStringLiteral("열기"), [this](int) { open_(); });
    item(QStringLiteral("파일 위치 열기"), [this](int r) { ShowInFolder(r); });
    menu->addSeparator();
    item(QStringLiteral("전체 경로 복사"), [this](int r) { Copy(r, true); });
    item(QStringLiteral("파일 이름 복사"), [this](int r) { Copy(r, false); });
    menu->popup(at);
}

void TResultMenu::ShowInFolder(int record) {
    const QString folder = TextFromBytes(grid_->Value(record, TResultGrid::kPathColumn));
    // The lambda passed along opens the row's folder with the associated program and shows any
    // failure in the error box.
    ShowInFileManager(TextFromBytes(grid_->FullPath(record)), window_,
                      [this, folder] { OpenWithAssociatedProgram(folder, window_, ShowErrorBox); });
}

void TResultMenu::Copy(int record, bool wholePath) {
    CopyToClipboard(wholePath ? grid_->FullPath(record) : grid_->Value(record, TResultGrid::kFileNameColumn));
}

}  // namespace fif
