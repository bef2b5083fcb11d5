#pragma once

#include <QString>

#include <functional>

class QObject;

namespace fif {

// Asks the desktop's file manager to show `path` selected in its folder: ShowItems of
// org.freedesktop.FileManager1 on the session bus, with the file's file:// URI (bytes that
// are not valid UTF-8, as U+DC80..U+DCFF in `path`, reach it percent-encoded). Nothing
// waits for the answer. When no file manager answers (no session bus, no such service, an
// error or no reply in time), `noFileManager` runs on this thread, while `context` lives.
void ShowInFileManager(const QString& path, QObject* context, std::function<void()> noFileManager);

}  // namespace fif
