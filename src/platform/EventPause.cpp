#include "platform/EventPause.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace tc {

void letEventsRun(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(deadline.remainingTime()));
        QThread::msleep(1);
    }
}

} // namespace tc
