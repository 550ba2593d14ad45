// A clipboard owner for the end-to-end tests: offers the given targets with the contents of
// the given files, in that order, and serves them until it is killed. With --hang it takes
// the clipboard and never answers a request, like a program that froze. With --refuse it
// lists TARGET after the others too, but refuses every request for it. After "ready" it
// prints "request TARGET" for each content it is asked for (with --hang: "request" for each
// request), so that a test can wait until the program has looked.
//
// usage: clipowner TARGET=FILE [TARGET=FILE ...]
//        clipowner --refuse TARGET [TARGET=FILE ...]
//        clipowner --hang
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <cstdio>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window of its own that owns the clipboard, for the owners made without Qt.
Window takeClipboard(Display* display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    return window;
}

int hang()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    takeClipboard(display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            std::printf("request\n");
            std::fflush(stdout);
        }
    }
}

// Made by hand: Qt answers a request for a format it lacks with an empty property, never
// with a refusal.
int serveRefusing(const QByteArray& refused, const QList<std::pair<QByteArray, QByteArray>>& contents)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    std::vector<Atom> offered{XInternAtom(display, "TARGETS", False)};
    for (const auto& [target, bytes] : contents)
        offered.push_back(XInternAtom(display, target.constData(), False));
    offered.push_back(XInternAtom(display, refused.constData(), False));
    takeClipboard(display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 0;
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{SelectionNotify, 0, True, display, request.requestor, request.selection,
                              request.target, None, request.time};
        if (request.target == offered.front()) {
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
            reply.property = request.property;
        }
        for (qsizetype i = 0; i < contents.size(); ++i) {
            if (request.target != offered[std::size_t(i) + 1])
                continue;
            const QByteArray& bytes = contents[i].second;
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
            reply.property = request.property;
        }
        if (request.target != offered.front()) {
            char* name = XGetAtomName(display, request.target);
            std::printf("request %s\n", name);
            std::fflush(stdout);
            XFree(name);
        }
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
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
    const bool refusing = argc >= 3 && QByteArray(argv[1]) == "--refuse";
    QList<std::pair<QByteArray, QByteArray>> contents;
    for (int i = refusing ? 3 : 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf('=');
        QFile file(arg.mid(eq + 1));
        if (eq <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "clipowner: bad argument %s\n", argv[i]);
            return 2;
        }
        contents.append({arg.left(eq).toLocal8Bit(), file.readAll()});
    }
    if (refusing)
        return serveRefusing(argv[2], contents);
    QApplication app(argc, argv);
    auto* data = new ReportingMimeData;
    for (const auto& [target, bytes] : contents)
        data->setData(QString::fromLocal8Bit(target), bytes);
    QApplication::clipboard()->setMimeData(data);
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
