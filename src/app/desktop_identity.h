#pragma once

class QGuiApplication;

namespace fif {

// How the program meets the desktop it runs on.

// True when Qt would need a display server and none is named: without DISPLAY or
// WAYLAND_DISPLAY the window cannot open. A platform chosen through QT_QPA_PLATFORM that
// draws without one (offscreen, for the tests) needs none.
bool LacksGraphicalDesktop();

// Makes the C library's character type UTF-8, whatever locale the program was started
// in. Qt keeps every text as UTF-8, but Xlib encodes the window title for the WM_NAME
// property in the C library's charset; under the POSIX locale the Korean title reached X
// as raw bytes and nothing could find the window by its title. Run after QApplication
// is made (it applies the environment's locale) and before any window exists.
void UseUtf8CharacterType();

// The name of the desktop entry, so that task bars match the window to its menu entry,
// and the program's icon for every window.
void ShowDesktopIdentity(QGuiApplication& application);

}  // namespace fif
