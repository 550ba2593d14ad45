#pragma once
#include "window/WindowControl.h"

namespace tc::test {

// The main window's state as the keyboard's behaviour changes it, with counts of the changes.
struct FakeWindowControl final : WindowControl {
    State showState() const override { return state; }
    void minimizeWindow() override
    {
        state = State::Minimized;
        ++minimized;
    }
    void restoreAndShowWindow() override
    {
        state = State::Normal;
        ++restored;
    }
    State state = State::Normal;
    int minimized = 0;
    int restored = 0;
};

} // namespace tc::test
