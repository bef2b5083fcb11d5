#include "platform/path_transfer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace fif {
namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUriList = QStringLiteral("text/uri-list");

QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// Plain text as bytes. QMimeData::setText() would store UTF-8 made from the text, in
// which the escapes of bytes that are not UTF-8 become replacement characters.
QMimeData* PlainText(std::string_view text) {
    auto* data = new QMimeData;
    data->setData(kPlainText, Bytes(text));
    return data;
}

}  // namespace

QByteArray FileUri(std::string_view path) { return "file://" + Bytes(path).toPercentEncoding("/"); }

QMimeData* PathMimeData(std::string_view path) {
    QMimeData* data = PlainText(path);
    // A list of URIs, each line ended by CR LF.
    data->setData(kUriList, FileUri(path) + "\r\n");
    return data;
}

void CopyToClipboard(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(PlainText(text), QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setMimeData(PlainText(text), QClipboard::Selection);
}

}  // namespace fif
