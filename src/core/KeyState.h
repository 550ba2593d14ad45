#pragma once
#include <QSet>
#include <QtGlobal>

namespace tc {

// The main window's keyboard state. Owned by window/ (key handling and activation); a
// dialog that closes on a key press asks for that key's release to be ignored.
struct KeyState {
    qint16 copyKeyCount = 0;    // copy-key presses since their last release (0..2)
    bool swallowNextKey = false; // the main window's next key release is ignored
    QSet<int> refusedActivationKeysTold; // activation keys already reported as held elsewhere
};

} // namespace tc
