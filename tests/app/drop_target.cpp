// A drop target for the real-window checks: a window at X, Y (its arguments) that accepts
// whatever is dropped on it, prints each format with its data in hex ("FORMAT HEX", one a
// line) and ends.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <cstdio>

namespace {

class TDropTarget : public QWidget {
public:
    TDropTarget() {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("drop target"));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 220, 160));
        setPalette(colours);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        for (const QString& format : event->mimeData()->formats())
            std::printf("%s %s\n", qPrintable(format), event->mimeData()->data(format).toHex().constData());
        std::printf("action %d\n", int(event->dropAction()));
        std::fflush(stdout);
        event->acceptProposedAction();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: drop_target X Y\n", stderr);
        return 2;
    }
    TDropTarget target;
    target.setGeometry(QString::fromLatin1(argv[1]).toInt(), QString::fromLatin1(argv[2]).toInt(), 170, 200);
    target.show();
    return application.exec();
}
