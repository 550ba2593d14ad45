#pragma once
// Helpers of the tests that run on a private desktop (tests/e2e/with_desktop.sh).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace tc::test {

// Lets Qt handle events until `condition` holds or five seconds pass.
template <class Condition>
bool eventually(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(5000))
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

// Runs a program of the desktop (xdotool, xprop, ...) to its end; returns what it printed.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace tc::test
