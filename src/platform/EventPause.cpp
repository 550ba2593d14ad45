#include "platform/EventPause.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

namespace tc {

bool letEventsRun(int milliseconds, const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // The loop sleeps only when it has handled every event: what `done` waits for has then come
    // or is still to come.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        if (done())
            loop.quit();
    });
    loop.exec();
    return done();
}

} // namespace tc
