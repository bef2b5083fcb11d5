#include "platform/file_opener.h"

#include "platform/path_transfer.h"
#include "platform/qt_text.h"

#include <QObject>
#include <QProcess>

namespace fif {
namespace {

std::function<void(const QString&)>& TestOpener() {
    static std::function<void(const QString&)> opener;
    return opener;
}

QString& OpenerProgram() {
    static QString program;
    return program;
}

// What xdg-open's exit codes mean (xdg-open(1)).
QString ExitReason(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("xdg-open refused the request (exit code 1)");
        case 2:
            return QStringLiteral("The file does not exist (xdg-open: exit code 2)");
        case 3:
            return QStringLiteral("No program is set to open it (xdg-open: exit code 3)");
        case 4:
            return QStringLiteral("Opening it failed (xdg-open: exit code 4)");
        default:
            return QStringLiteral("xdg-open failed (exit code %1)").arg(code);
    }
}

}  // namespace

QString OpenFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open \"%1\" with its associated program. %2").arg(path, reason);
}

void OpenWithAssociatedProgram(const QString& path, QObject* context, OpenFailed failed) {
    if (TestOpener()) {
        TestOpener()(path);
        return;
    }
    // No parent: destroying a QProcess ends its program, and the window's end must not
    // end the opener (nor, through it, what it started). It goes once the opener has.
    auto* process = new QProcess;
    process->setProgram(OpenerProgram().isEmpty() ? QStringLiteral("xdg-open") : OpenerProgram());
    // The URI is ASCII, so a name that is not valid UTF-8 keeps its bytes on the way.
    process->setArguments({QString::fromLatin1(FileUri(BytesFromText(path)))});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);  // its complaints go where ours do

    QObject* receiver = context ? context : process;
    const auto tell = [path, failed](const QString& reason) {
        if (failed) failed(OpenFailureText(path, reason));
    };
    QObject::connect(process, &QProcess::errorOccurred, receiver, [tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            tell(QStringLiteral("xdg-open was not found; the package xdg-utils provides it"));
    });
    QObject::connect(process, &QProcess::finished, receiver, [tell](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            tell(QStringLiteral("xdg-open ended abnormally"));
        else if (code != 0)
            tell(ExitReason(code));
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
}

void SetFileOpenerForTesting(std::function<void(const QString&)> opener) { TestOpener() = std::move(opener); }

void SetOpenerProgramForTesting(const QString& program) { OpenerProgram() = program; }

}  // namespace fif
