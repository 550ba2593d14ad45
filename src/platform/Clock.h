#pragma once
#include <QDateTime>

namespace tc {

// Wall-clock time and a millisecond tick count, injected so that tests can set them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start; only differences are meaningful.
    virtual qint64 tickMs() const = 0;
};

} // namespace tc
