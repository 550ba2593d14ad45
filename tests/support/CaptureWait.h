#pragma once
#include "capture/CaptureStep.h"
#include "core/App.h"
#include "core/CaptureState.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tc::test {

// Runs the events until `done` holds (at most 30 s); false when it never did.
inline bool runEventsUntil(const std::function<bool()>& done)
{
    bool late = false;
    QTimer deadline; // also wakes the wait below, should no event come
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(30000);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
