#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>

namespace tc::test {

// Runs the event loop until `done` or `timeoutMs` have passed; true when `done`.
template <typename Predicate>
bool spinUntil(Predicate done, int timeoutMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace tc::test
