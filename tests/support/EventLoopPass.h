#pragma once
#include <QEventLoop>
#include <QTimer>

namespace tc::test {

// Runs the event loop until it has waited once, as the program's loop does after every batch
// of events. (QTest's waits process events without ever waiting in the loop.)
inline void runOnePassOfTheEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tc::test
