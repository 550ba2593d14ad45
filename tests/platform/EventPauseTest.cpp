#include "platform/EventPause.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace tc {
namespace {

// Far beyond any wait the tests expect to see end: reaching it means the wait missed its end.
constexpr int kNeverMs = 60000;

TEST(EventPause, EndsOnceAnEventMadeTheConditionTrue)
{
    bool asked = false;
    QTimer::singleShot(0, [&] { asked = true; });
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(letEventsRun(kNeverMs, [&] { return asked; }));
    EXPECT_LT(timer.elapsed(), kNeverMs / 2);
}

TEST(EventPause, RunsTheEventsForTheWholeTimeWhenTheConditionNeverHolds)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(letEventsRun(50, [] { return false; }));
    EXPECT_TRUE(ran);
    EXPECT_GE(timer.elapsed(), 45);
    // Without a condition, as before.
    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_FALSE(letEventsRun(10));
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace tc
