/*
 * Gives the tests typed pointers to the window's controls, looked up by object name. Find searches
 * the window's descendants for a child of the requested type with that name. Each inline accessor
 * fixes one name and one type. A missing name, or a child of another type, yields nullptr, which
 * is why the tests QVERIFY a pointer before they use it.
 */
#pragma once

// The window's controls for its tests, found by the names the window lays them out with,
// as a person's tools (and the screen reader set-up) find them: the controls themselves
// are the window's own.

#include "app/Form1.h"
#include "app/dock_splitter.h"
#include "app/status_bar.h"
#include "browser/shell_combo.h"
#include "browser/shell_link.h"
#include "browser/shell_list.h"
#include "browser/shell_tree.h"
#include "preview/adv_memo.h"
#include "styles/memo_styler.h"
#include "results/result_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace fif::form1_controls {

template <typename T>
T* Find(const TForm1* form, const char* name) {
    // findChild searches recursively by default, so controls nested inside panels and splitters
    // are found. The name is converted with fromLatin1, which is enough for the plain ASCII object
    // names used here.
    return form->findChild<T*>(QString::fromLatin1(name));
}

// The panels are found as plain QWidgets, so only QWidget members are available through them.
inline QWidget* Panel1(const TForm1* f) { return Find<QWidget>(f, "Panel1"); }
inline QWidget* Panel2(const TForm1* f) { return Find<QWidget>(f, "Panel2"); }
inline QWidget* Panel3(const TForm1* f) { return Find<QWidget>(f, "Panel3"); }
inline QWidget* Panel4(const TForm1* f) { return Find<QWidget>(f, "Panel4"); }
inline QWidget* Panel5(const TForm1* f) { return Find<QWidget>(f, "Panel5"); }
inline QWidget* Panel6(const TForm1* f) { return Find<QWidget>(f, "Panel6"); }
inline QWidget* Panel7(const TForm1* f) { return Find<QWidget>(f, "Panel7"); }
inline QWidget* Panel8(const TForm1* f) { return Find<QWidget>(f, "Panel8"); }
inline QWidget* Panel9(const TForm1* f) { return Find<QWidget>(f, "Panel9"); }
// findChild matches the type through qobject_cast, so a custom type is found only when the named
// child is really of that type.
inline TAdvMemo* AdvMemo1(const TForm1* f) { return Find<TAdvMemo>(f, "AdvMemo1"); }
inline QPushButton* cxButton1(const TForm1* f) { return Find<QPushButton>(f, "cxButton1"); }
inline QPushButton* cxButton2(const TForm1* f) { return Find<QPushButton>(f, "cxButton2"); }
inline QPushButton* cxButton3(const TForm1* f) { return Find<QPushButton>(f, "cxButton3"); }
inline TcxSplitter* cxSplitter1(const TForm1* f) { return Find<TcxSplitter>(f, "cxSplitter1"); }
inline TcxSplitter* cxSplitter2(const TForm1* f) { return Find<TcxSplitter>(f, "cxSplitter2"); }
inline TcxSplitter* cxSplitter3(const TForm1* f) { return Find<TcxSplitter>(f, "cxSplitter3"); }
inline QLineEdit* MaskEdit(const TForm1* f) { return Find<QLineEdit>(f, "MaskEdit"); }
inline QLineEdit* SearchEdit(const TForm1* f) { return Find<QLineEdit>(f, "SearchEdit"); }
inline QLineEdit* FindNextEdit(const TForm1* f) { return Find<QLineEdit>(f, "FindNextEdit"); }
inline QLineEdit* cxTextEdit1(const TForm1* f) { return Find<QLineEdit>(f, "cxTextEdit1"); }
inline TResultGrid* cxGrid1(const TForm1* f) { return Find<TResultGrid>(f, "cxGrid1"); }
inline TdxStatusBar* dxStatusBar1(const TForm1* f) { return Find<TdxStatusBar>(f, "dxStatusBar1"); }
inline TcxProgressBar* cxProgressBar1(const TForm1* f) { return Find<TcxProgressBar>(f, "cxProgressBar1"); }
// The view selector is found as a QComboBox, so tests reach it only through the QComboBox
// interface.
inline QComboBox* cxImageComboBox1(const TForm1* f) { return Find<QComboBox>(f, "cxImageComboBox1"); }
inline QCheckBox* CHKBOX_SubDirectory(const TForm1* f) { return Find<QCheckBox>(f, "CHKBOX_SubDirectory"); }
inline TJamShellTree* JamShellTree1(const TForm1* f) { return Find<TJamShellTree>(f, "JamShellTree1"); }
inline TJamShellList* JamShellList1(const TForm1* f) { return Find<TJamShellList>(f, "JamShellList1"); }
inline TJamShellCombo* JamShellCombo1(const TForm1* f) { return Find<TJamShellCombo>(f, "JamShellCombo1"); }
// A syntax style by its name; none once the window has released it.
inline TAdvCustomMemoStyler* Styler(const TForm1* f, const char* name) { return Find<TAdvCustomMemoStyler>(f, name); }

}  // namespace fif::form1_controls
