// A stand-in file manager for the real-window checks: owns org.freedesktop.FileManager1 on
// the session bus and appends the URIs of every ShowItems call, one a line, to the file
// named by its argument. Prints "ready" once it owns the name; runs until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>

#include <cstdio>

namespace {

class TFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit TFileManager(QString record) : record_(std::move(record)) {}

public slots:
    void ShowItems(const QStringList& uris, const QString&) {
        QFile file(record_);
        if (!file.open(QIODevice::Append)) return;
        for (const QString& uri : uris) file.write(uri.toLatin1() + "\n");
    }

private:
    QString record_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: file_manager_stand_in RECORD_FILE\n", stderr);
        return 2;
    }
    TFileManager fileManager(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.FileManager1"))) {
        std::fputs("cannot own org.freedesktop.FileManager1\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}

#include "file_manager_stand_in.moc"
