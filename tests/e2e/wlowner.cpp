// Owns the Wayland clipboard with chosen MIME types, each from a file, until it is ended:
// what wl-copy cannot do with more than one type. Prints "ready" once the compositor has
// made it the selection.
// usage: wlowner TYPE=FILE...
#include "platform/wayland/DataControlSession.h"

#include <QFile>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <unistd.h>

int main(int argc, char** argv)
{
    QList<tc::MimeBlock> content;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        const qsizetype at = arg.lastIndexOf('='); // a type may hold '=' itself
        QFile file(QString::fromLocal8Bit(arg.mid(at + 1)));
        if (at <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "wlowner: cannot read %s\n", argv[i]);
            return 2;
        }
        content.append({arg.left(at), file.readAll()});
    }
    std::mutex mutex;
    std::condition_variable set;
    bool ours = false;
    const auto session = tc::DataControlSession::start([&](const tc::SelectionSnapshot& snapshot) {
        const std::lock_guard lock(mutex);
        ours = snapshot.ours;
        set.notify_all();
    });
    if (!session) {
        std::fprintf(stderr, "wlowner: no Wayland compositor with data-control\n");
        return 1;
    }
    session->setSelection(content);
    std::unique_lock lock(mutex);
    set.wait(lock, [&] { return ours; });
    std::printf("ready\n");
    std::fflush(stdout);
    set.wait(lock, [&] { return !ours; }); // until another program takes the clipboard
    return 0;
}
