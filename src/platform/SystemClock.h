/*
 * Wall-clock time comes from the system, and ticks are milliseconds counted by a monotonic timer
 * started at construction.
 */
#pragma once
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace tc {

class SystemClock final : public Clock {
public:
    SystemClock() { timer_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 tickMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

} // namespace tc
