// A clipboard owner for the end-to-end tests: offers the given targets with the contents of
// the given files, in that order, and serves them until it is killed. With --hang it takes
// the clipboard and never answers a request, like a program that froze. After "ready" it
// prints "request TARGET" for each content it is asked for (with --hang: "request" for each
// request), so that a test can wait until the program has looked.
//
// usage: clipowner TARGET=FILE [TARGET=FILE ...]
//        clipowner --hang
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <cstdio>

#include <X11/Xlib.h>

namespace {

int hang()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            std::printf("request\n");
            std::fflush(stdout);
        }
    }
}

// Reports each content that a requestor reads.
class ReportingMimeData : public QMimeData {
protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        std::printf("request %s\n", qPrintable(mimeType));
        std::fflush(stdout);
        return QMimeData::retrieveData(mimeType, type);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--hang")
        return hang();
    QApplication app(argc, argv);
    auto* data = new ReportingMimeData;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf('=');
        QFile file(arg.mid(eq + 1));
        if (eq <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "clipowner: bad argument %s\n", argv[i]);
            return 2;
        }
        data->setData(arg.left(eq), file.readAll());
    }
    QApplication::clipboard()->setMimeData(data);
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
