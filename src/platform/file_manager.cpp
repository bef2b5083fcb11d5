#include "platform/file_manager.h"

#include "platform/path_transfer.h"
#include "platform/qt_text.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>

namespace fif {
namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kObjectPath = QStringLiteral("/org/freedesktop/FileManager1");

}  // namespace

void ShowInFileManager(const QString& path, QObject* context, std::function<void()> noFileManager) {
    // Where no session bus exists the start-up has set an address that names none, so
    // this never starts a bus of its own.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (noFileManager) noFileManager();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObjectPath, kService, QStringLiteral("ShowItems"));
    // The URIs, and the start-up id that lets a desktop pass the focus on (none here).
    call << QStringList{QString::fromLatin1(FileUri(BytesFromText(path)))} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, noFileManager] {
        watcher->deleteLater();
        if (watcher->isError() && noFileManager) noFileManager();
    });
}

}  // namespace fif
