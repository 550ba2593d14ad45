#pragma once

namespace tc {

enum class ReminderChoice { Ok, GoToMainWindow, TurnOffReminder };

// The program's modal windows as behaviour code sees them: each call shows one and returns
// the user's answer. Tests answer them with a fake.
class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;
    // "The multi-cliboard is now full." with its three buttons.
    virtual ReminderChoice remindColumnFull() = 0;
};

} // namespace tc
