// Handing a path to the desktop, on the offscreen platform: its URI, xdg-open (a stand-in
// program in its place) with its failures, and the file manager on a private session bus
// (a dbus-daemon started here, with a stand-in file manager on a connection of its own).
#include "platform/file_manager.h"
#include "platform/file_opener.h"
#include "platform/path_transfer.h"
#include "platform/qt_text.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace fif;

namespace {

// The file manager's side of ShowItems, recording what it was asked to show.
class TStandInFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Every URI from every ShowItems call, in the order they arrive; the test expects exactly one.
    QStringList shown;

public slots:
    // Exported through ExportAllSlots under the interface named in Q_CLASSINFO; the second
    // argument is ignored.
    void ShowItems(const QStringList& uris, const QString&) { shown << uris; }
};

}  // namespace

class PathHandoffTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fileUriPercentEncodesAllButUnreservedBytes_data();
    void fileUriPercentEncodesAllButUnreservedBytes();

    void openerGetsTheUriOfThePathsBytes();
    void openerFailuresTellThePathAndWhy_data();
    void openerFailuresTellThePathAndWhy();
    void noAnswerOnceTheContextIsGone();

    void fileManagerGetsTheUri();
    void withoutAFileManagerTheFallbackRuns();

private:
    // A stand-in for xdg-open: a shell script with `body`, in the test's folder.
    QString StandIn(const QString& name, const QString& body);
    QString Recorded() const;

    // Holds the bus config, the bus socket, the scripts and the recorded output, and is removed
    // along with the test object.
    QTemporaryDir dir_;
    // The dbus-daemon process: started in initTestCase and ended in cleanupTestCase.
    QProcess bus_;
};

void PathHandoffTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // A private session bus for this process only, before Qt connects to any; it starts
    // no services of the system's, so no real file manager answers.
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The daemon listens in the test folder and allows every send, receive and name ownership, so
    // the second connection in fileManagerGetsTheUri can take the FileManager1 name.
    file.write("<busconfig><type>session</type><listen>unix:dir=" + dir_.path().toUtf8() +
               "</listen><policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
               "<allow own=\"*\"/>"
               "</policy></busconfig>\n");
    file.close();
    bus_.setProgram(QStringLiteral("dbus-daemon"));
    // --print-address=1 writes the bus address to standard output as one line, which is read
    // below.
    bus_.setArguments(
        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    bus_.start();
    QVERIFY2(bus_.waitForStarted(10000), "dbus-daemon did not start");
    // Waits up to ten seconds for that line; the address then goes into DBUS_SESSION_BUS_ADDRESS,
    // which sessionBus() and the later connectToBus both read.
    QTRY_VERIFY_WITH_TIMEOUT(bus_.canReadLine(), 10000);
    const QByteArray address = bus_.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void PathHandoffTest::cleanupTestCase() {
    SetOpenerProgramForTesting({});
    // terminate sends SIGTERM, and waitForFinished then allows the daemon up to five seconds to
    // end.
    bus_.terminate();
    bus_.waitForFinished(5000);
}

QString PathHandoffTest::StandIn(const QString& name, const QString& body) {
    const QString path = dir_.filePath(name);
    QFile script(path);
    // When the file cannot be opened the path comes back empty, and the test hands that empty path
    // on as the program.
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    script.close();
    // Only the owner may read, write and run it; without execute permission it could not be
    // started as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString PathHandoffTest::Recorded() const {
    QFile file(dir_.filePath(QStringLiteral("recorded")));
    // Read as Latin-1 so that each byte becomes one character; empty until the script has written
    // the file.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Every byte outside letters, digits and -_.~ becomes %XX in upper-case hex, bytes above 0x7F
// included whether or not they form UTF-8, while '/' stays as it is: for example '#' becomes %23,
// '?' %3F and '%' %25.
void PathHandoffTest::fileUriPercentEncodesAllButUnreservedBytes_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("uri");
    QTest::newRow("plain") << QByteArray("/src/a-b_c.d~e.pas") << QByteArray("file:///src/a-b_c.d~e.pas");
    QTest::newRow("space and signs") << QByteArray("/a b/#1?%x&y+z.pas")
                                     << QByteArray("file:///a%20b/%231%3F%25x%26y%2Bz.pas");
    QTest::newRow("utf-8 korean") << QByteArray("/\xED\x95\x9C.txt") << QByteArray("file:///%ED%95%9C.txt");
    QTest::newRow("bytes that are not utf-8")
        << QByteArray("/src/\xff/\xb0\xa1.pas") << QByteArray("file:///src/%FF/%B0%A1.pas");
}

void PathHandoffTest::fileUriPercentEncodesAllButUnreservedBytes() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, uri);
    QCOMPARE(FileUri(path.toStdString()), uri);
}

void PathHandoffTest::openerGetsTheUriOfThePathsBytes() {
    SetOpenerProgramForTesting(StandIn("records", "printf '%s' \"$#:$1\" > '" + dir_.filePath("recorded") + "'"));
    std::optional<QString> failure;
    const QString path = TextFromBytes("/src/\xff/a b.pas");
    OpenWithAssociatedProgram(path, this, [&](const QString& message) { failure = message; });
    // Polls for up to twenty seconds, because the script runs in a process of its own.
    QTRY_COMPARE_WITH_TIMEOUT(Recorded(), QStringLiteral("1:file:///src/%FF/a%20b.pas"), 20000);
    // It ends right after recording, successfully: no failure is told.
    QTest::qWait(500);
    QVERIFY2(!failure.has_value(), qPrintable(failure.value_or(QString())));
}

void PathHandoffTest::openerFailuresTellThePathAndWhy_data() {
    QTest::addColumn<QString>("body");  // empty: no opener at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("no opener") << QString() << "xdg-open was not found; the package xdg-utils provides it";
    QTest::newRow("file missing") << "exit 2"
                                  << "The file does not exist (xdg-open: exit code 2)";
    QTest::newRow("no program for it") << "exit 3"
                                       << "No program is set to open it (xdg-open: exit code 3)";
    QTest::newRow("action failed") << "exit 4"
                                   << "Opening it failed (xdg-open: exit code 4)";
    QTest::newRow("other code") << "exit 9"
                                << "xdg-open failed (exit code 9)";
    // kill -KILL $$ kills the script's own shell, so it ends by a signal and has no exit code.
    QTest::newRow("killed") << "kill -KILL $$"
                            << "xdg-open ended abnormally";
}

void PathHandoffTest::openerFailuresTellThePathAndWhy() {
    QFETCH(QString, body);
    QFETCH(QString, reason);
    // An empty body selects a path that no file was ever written to, which gives the not-found
    // case.
    SetOpenerProgramForTesting(body.isEmpty() ? dir_.filePath("no-such-opener") : StandIn("fails", body));
    QStringList failures;
    const QString path = QStringLiteral("/src/a.pas");
    OpenWithAssociatedProgram(path, this, [&](const QString& message) { failures << message; });
    // Exactly one message is expected, and its text is the quoted path followed by the row's
    // reason.
    QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 20000);
    QCOMPARE(failures.front(), QStringLiteral("Cannot open \"/src/a.pas\" with its associated program. ") + reason);
}

void PathHandoffTest::noAnswerOnceTheContextIsGone() {
    // The opener ends after its context: nothing is told, and nothing is left behind.
    const QString done = dir_.filePath("done");
    // The script sleeps 0.3 s, leaves the done file, then exits with 4, a code that is reported as
    // a failure while the context is alive.
    SetOpenerProgramForTesting(StandIn("slow", "sleep 0.3; touch '" + done + "'; exit 4"));
    int failures = 0;
    auto context = std::make_unique<QObject>();
    OpenWithAssociatedProgram(QStringLiteral("/src/a.pas"), context.get(), [&](const QString&) { ++failures; });
    // The context is destroyed before the script ends, so its failure has nothing to be delivered
    // to.
    context.reset();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 20000);
    // The short wait after done appears lets any queued failure arrive before the count is
    // checked.
    QTest::qWait(200);
    QCOMPARE(failures, 0);
}

void PathHandoffTest::fileManagerGetsTheUri() {
    // A second connection with a name of its own owns the service and exports the object, apart
    // from the test's session connection.
    QDBusConnection standInBus =
        QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("file manager"));
    TStandInFileManager fileManager;
    QVERIFY(standInBus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                      QDBusConnection::ExportAllSlots));
    QVERIFY(standInBus.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    int fallbacks = 0;
    ShowInFileManager(TextFromBytes("/src/\xff/a b.pas"), this, [&] { ++fallbacks; });
    // The 0xFF byte and the space arrive encoded, just as in the FileUri rows.
    QTRY_COMPARE_WITH_TIMEOUT(fileManager.shown, QStringList{"file:///src/%FF/a%20b.pas"}, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(findChildren<QDBusPendingCallWatcher*>().isEmpty(), 20000);  // the answer has come
    QCOMPARE(fallbacks, 0);

    // The name, the object and the connection are all released, so that
    // withoutAFileManagerTheFallbackRuns, which runs next, finds no owner.
    standInBus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    standInBus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("file manager"));
}

void PathHandoffTest::withoutAFileManagerTheFallbackRuns() {
    // The private bus starts no services, so once the earlier test has let the name go, nobody
    // owns it.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.FileManager1")));
    int fallbacks = 0;
    ShowInFileManager(QStringLiteral("/src/a.pas"), this, [&] { ++fallbacks; });
    // With no owner for the name the call fails, and the fallback must run exactly once.
    QTRY_COMPARE_WITH_TIMEOUT(fallbacks, 1, 20000);
}

QTEST_MAIN(PathHandoffTest)
#include "path_handoff_test.moc"
