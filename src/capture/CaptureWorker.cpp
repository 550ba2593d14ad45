#include "capture/CaptureWorker.h"

#include <QMetaObject>

namespace tc {

CaptureWorker::~CaptureWorker()
{
    if (thread_.joinable())
        thread_.join();
}

void CaptureWorker::start(std::function<void()> work, std::function<void()> done)
{
    // The last job's thread has ended: its `done` was sent as its last act.
    if (thread_.joinable())
        thread_.join();
    thread_ = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(&receiver_, std::move(done), Qt::QueuedConnection);
    });
}

} // namespace tc
