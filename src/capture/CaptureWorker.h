#pragma once
#include <QObject>

#include <functional>
#include <thread>

namespace tc {

// The thread a capture writes its clip on, so that the window's thread never waits for the
// disk or a picture's decoding. One job at a time: captures keep the order of the copies.
class CaptureWorker {
public:
    CaptureWorker() = default;
    // Waits for a job still running; its `done` is then never called.
    ~CaptureWorker();
    CaptureWorker(const CaptureWorker&) = delete;
    CaptureWorker& operator=(const CaptureWorker&) = delete;

    // Runs `work` on the worker's thread, then `done` on the thread that called start() (which
    // runs an event loop), unless the worker is gone by then. Only once the last job's `done`
    // has run.
    void start(std::function<void()> work, std::function<void()> done);

private:
    QObject receiver_; // lives on the calling thread: `done` is delivered through its events
    std::thread thread_;
};

} // namespace tc
