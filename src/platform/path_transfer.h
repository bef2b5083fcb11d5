#pragma once

#include <QByteArray>

#include <string_view>

class QMimeData;

namespace fif {

// A path as the desktop takes it from other programs: a file:// URI, drag data, the
// clipboard. Paths are the file system's bytes; a name that is not valid UTF-8 keeps its
// bytes everywhere (percent-encoded in a URI, as they are in plain text), so that the
// program at the other end finds the file itself.

// "file://" and the path's bytes, every byte but the unreserved ones and "/" percent-encoded.
QByteArray FileUri(std::string_view path);

// What a dragged file carries: text/uri-list with its URI, and text/plain with its path.
QMimeData* PathMimeData(std::string_view path);

// Puts `text` on the clipboard, and where the desktop has one (X11) on the primary
// selection too, as its bytes.
void CopyToClipboard(std::string_view text);

}  // namespace fif
