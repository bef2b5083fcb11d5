#include "app/accessibility.h"

#include "app/Form1.h"
#include "app/status_bar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>

namespace fif {
namespace {

void Describe(QWidget* widget, const QString& name, const QString& description) {
    if (!widget) return;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    // On Linux Qt gives a combo box its current text as its name and takes what the box is
    // from the label whose buddy it is; a hidden label names it without showing anything.
    if (qobject_cast<QComboBox*>(widget) && widget->parentWidget()) {
        auto* label = new QLabel(name, widget->parentWidget());
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(widget);
        label->hide();
    }
}

// A window that is a plain widget reads as a filler; screen readers look for the frame
// around a control to say which window it is in, so the main window reads as one.
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !dynamic_cast<TForm1*>(object)) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

void ShowAsFrame(TForm1& form) {
    static const bool installed = (QAccessible::installFactory(MainWindowAccessible), true);
    Q_UNUSED(installed);
    // An interface made before the factory was there (an accessibility event during the
    // window's construction) is dropped, so that the next query makes the window's own.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&form);
    if (iface && iface->role() != QAccessible::Window)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// A control of the window by the name it is laid out with, whatever class it is.
QWidget* Control(TForm1& form, const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); }

// A folder browser control may be a composite whose keyboard focus lands on an inner view;
// the screen reader then reads that view, so the view takes the control's name unless it
// has one of its own.
void DescribeComposite(QWidget* control, const QString& name, const QString& description) {
    if (!control) return;
    Describe(control, name, description);
    QList<QWidget*> inner;
    if (control->focusProxy()) inner << control->focusProxy();
    for (QAbstractItemView* view : control->findChildren<QAbstractItemView*>()) {
        // Headers are views too, and a drop-down list lives in a popup window of its own.
        if (qobject_cast<QHeaderView*>(view) || view->window() != control->window()) continue;
        inner << view;
    }
    for (QWidget* widget : inner) {
        if (widget->accessibleName().isEmpty()) Describe(widget, name, description);
    }
}

// A text panel is named by what it shows; its label keeps no name of its own, so that the
// label's text is what a screen reader reads, and Qt announces every new text as a name
// change (it does so only for a label without an accessible name).
void DescribeStatusPanel(TdxStatusBar& bar, int index, const QString& name, const QString& description) {
    QWidget* panel = bar.Panel(index);
    Describe(panel, name, description);
    if (auto* label = panel->findChild<QLabel*>()) label->setAccessibleDescription(name);
}

}  // namespace

void DescribeForScreenReaders(TForm1& form) {
    ShowAsFrame(form);

    // The search bar, then the result list and the preview.
    struct TControlText {
        const char* control;
        const char16_t* name;
        const char16_t* description;
    };
    static constexpr TControlText kControls[] = {
        {"MaskEdit", u"파일 마스크", u"찾을 파일의 확장자, 예: *.pas"},
        {"SearchEdit", u"찾을 문자열", u"Enter 키를 누르면 찾기를 시작합니다"},
        {"cxButton2", u"찾기", u"폴더 트리에서 선택한 폴더의 파일에서 문자열을 찾습니다"},
        {"cxButton3", u"취소", u"진행 중인 찾기를 멈춥니다"},
        {"CHKBOX_SubDirectory", u"SubDirectory", u"하위 폴더에서도 찾습니다"},
        {"cxImageComboBox1", u"보기 방식", u"파일 목록의 보기 방식"},
        {"cxGrid1", u"검색 결과", u"문자열이 있는 파일. Enter: 미리 보기, Ctrl+Enter: 연결된 프로그램으로 열기"},
        {"AdvMemo1", u"미리 보기", u"선택한 파일의 내용. 고친 내용은 저장되지 않습니다. Ctrl+Tab: 다음 컨트롤"},
        {"FindNextEdit", u"다음 찾을 문자열", u"미리 보기에서 찾을 문자열"},
        {"cxButton1", u"다음 찾기", u"미리 보기에서 커서 뒤의 다음 위치를 찾습니다"},
    };
    for (const TControlText& text : kControls)
        Describe(Control(form, text.control), QString::fromUtf16(text.name), QString::fromUtf16(text.description));

    // The folder browser.
    DescribeComposite(Control(form, "JamShellCombo1"), QStringLiteral("경로"), QStringLiteral("현재 폴더의 경로"));
    DescribeComposite(Control(form, "JamShellTree1"), QStringLiteral("폴더 트리"),
                      QStringLiteral("찾기를 시작할 폴더"));
    DescribeComposite(Control(form, "JamShellList1"), QStringLiteral("파일 목록"),
                      QStringLiteral("현재 폴더의 파일과 폴더"));

    // The status bar.
    TdxStatusBar& bar = *form.findChild<TdxStatusBar*>(QStringLiteral("dxStatusBar1"));
    Describe(&bar, QStringLiteral("상태 표시줄"), QString());
    DescribeStatusPanel(bar, 0, QStringLiteral("결과 위치/개수"),
                        QStringLiteral("포커스된 결과의 번호 / 검색 결과 수"));
    Describe(bar.Panel(1), QStringLiteral("선택한 화일의 폴더"), QString());
    Describe(Control(form, "cxTextEdit1"), QStringLiteral("선택한 화일의 폴더"),
             QStringLiteral("포커스된 검색 결과의 전체 경로"));
    DescribeStatusPanel(bar, 2, QStringLiteral("커서 위치"), QStringLiteral("미리 보기의 줄 / 줄 수 - 열"));
    Describe(bar.Panel(3), QStringLiteral("진행률"), QString());
    Describe(Control(form, "cxProgressBar1"), QStringLiteral("진행률"), QStringLiteral("찾기의 진행률"));
}

}  // namespace fif
