#pragma once
#include "capture/CaptureStep.h"
#include "core/App.h"
#include "core/CaptureState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace tc::test {

// Runs the events until `done` holds (at most 30 s); false when it never did. The events are
// run without waiting for more: Qt's Windows event loop, once it has delivered the worker's
// news, goes on waiting for a message that may never come.
inline bool runEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::yieldCurrentThread();
    }
    return done();
}

// Runs the events until the capture under way, and every capture it goes on with, is done:
// each writes its clip on the capture's worker and finishes among the events.
inline void finishCapture(App& app)
{
    EXPECT_TRUE(runEventsUntil([&app] { return !app.capture.running; })) << "the capture did not finish";
}

// One step of the capture tick, to its end.
inline void captureToEnd(App& app)
{
    runCaptureStep(app);
    finishCapture(app);
}

} // namespace tc::test
