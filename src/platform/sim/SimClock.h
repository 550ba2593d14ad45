#pragma once
#include "platform/Clock.h"

namespace tc {

// A clock that stands still until a test moves it.
class SimClock final : public Clock {
public:
    explicit SimClock(QDateTime start = QDateTime(QDate(2004, 1, 5), QTime(15, 7))) : now_(start) {}
    QDateTime now() const override { return now_; }
    qint64 tickMs() const override { return tick_; }

    void set(const QDateTime& t) { now_ = t; }
    void advanceMs(qint64 ms)
    {
        now_ = now_.addMSecs(ms);
        tick_ += ms;
    }

private:
    QDateTime now_;
    qint64 tick_ = 0;
};

} // namespace tc
