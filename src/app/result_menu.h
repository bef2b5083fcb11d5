#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

namespace fif {

class TResultGrid;

// The result list's menu on the focused row:
//   "열기"            opens the file with its program, as a double-click does;
//   "파일 위치 열기"   shows the file selected in its folder in the file manager, or opens the
//                    folder with its program where no file manager answers;
//   "전체 경로 복사"   copies the full path; "파일 이름 복사" copies the name (clipboard and
//                    primary selection, as the bytes of the name).
// A failure to open is shown in the error box.
class TResultMenu : public QObject {
    Q_OBJECT

public:
    // `open` opens the focused row's file as a double-click does.
    TResultMenu(TResultGrid* grid, QWidget* window, std::function<void()> open);

    // Pops the menu up at `at` (global coordinates) for the row focused now; returns at once.
    void Popup(const QPoint& at);

private:
    void ShowInFolder(int record);
    void Copy(int record, bool wholePath);

    TResultGrid* grid_;
    QWidget* window_;
    std::function<void()> open_;
};

}  // namespace fif
