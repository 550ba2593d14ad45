#include "startup/MainTick.h"

#include "capture/CaptureStep.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/CaptureState.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "core/WindowFrame.h"
#include "window/EdgeButton.h"
#include "platform/Clock.h"
#include "startup/SingleInstance.h"
#include "store/SettingsRecord.h"

namespace tc {

constexpr int kTickMs = 1000;
constexpr int kClockEveryTicks = 6;

MainTick::MainTick(App& app, MainWindowHost& host) : app_(app), host_(host)
{
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &MainTick::tick);
}

void MainTick::tick()
{
    if (app_.capture.pauses > 0)
        return;
    timer_.stop();
    // A held copy key gets one more key-down through per tick.
    app_.keys.copyKeyCount = 0;
    if (app_.quitRequested) {
        host_.endProgram();
        return;
    }

    const auto position = host_.normalPositionTwips();
    if (position && app_.onTop.column != 0) {
        // A floating column's place is remembered for the next float, never saved.
        app_.onTop.memory.floatingPosition = position;
    } else if (position) {
        SettingsRecord& s = app_.settings;
        if (position->y() != s.windowTop || position->x() != s.windowLeft) {
            s.windowTop = position->y();
            s.windowLeft = position->x();
            app_.saveSettings();
        }
    }

    if (++counter_ >= kClockEveryTicks) {
        counter_ = 0;
        const QString caption = instanceCaption(applicationTitle(), app_.platform.clock->now());
        if (caption != lastCaption_) {
            lastCaption_ = caption;
            app_.edit.caption = caption;
        }
    }

    if (anotherInstanceHasOurCaption(app_)) {
        host_.endProgram();
        return;
    }
    // Without a normal position the window is minimized, or in the tray.
    switchEdgeWatch(app_.frame.edgeButton, *app_.platform.windows, !position);
    runCaptureStep(app_);
    timer_.start();
}

} // namespace tc
