#pragma once

#include <QString>

#include <functional>

class QObject;

namespace fif {

// Told that opening failed, with a message for the user that names the path and says why.
using OpenFailed = std::function<void(const QString& message)>;

// Opens a file or folder with the program the desktop associates with its type: xdg-open
// with its file:// URI, never through a shell. `path` is absolute; bytes of it that are not
// valid UTF-8 travel as U+DC80..U+DCFF and reach the desktop as the bytes on disk. Nothing
// waits for the opener: when it is missing, `failed` runs at once; when it reports
// failure, `failed` runs once it has ended (xdg-open may run as long as the program it
// started). `failed` runs on this thread, and only while `context` lives. The opener is
// not ended with the window: what it started stays open.
void OpenWithAssociatedProgram(const QString& path, QObject* context = nullptr, OpenFailed failed = {});

// The user's message for a path that could not be opened, and why.
QString OpenFailureText(const QString& path, const QString& reason);

// Tests replace the opener so that no real program is ever launched; an empty function
// restores the desktop's.
void SetFileOpenerForTesting(std::function<void(const QString&)> opener);

// Tests run another program in place of xdg-open (it gets the same one argument); an
// empty name restores xdg-open.
void SetOpenerProgramForTesting(const QString& program);

}  // namespace fif
