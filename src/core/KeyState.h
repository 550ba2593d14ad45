#pragma once
#include <QSet>
#include <QtGlobal>

namespace tc {

// The main window's keyboard state. Owned by window/ (key handling and activation); a
// dialog that closes on a key press asks for that key's release to be ignored.
struct KeyState {
    qint16 copyKeyCount = 0; // copy-key presses since their last release (0..2)
    // Set when a dialog closes on a key's press: the next key release the main window gets is
    // ignored as that key's, unless the window saw its key go down meanwhile. That one is the
    // user's own: the dialog closed without a key (a click) or its key's release went elsewhere.
    bool swallowNextKey = false;
    QSet<int> pressedSinceSwallow; // keys pressed in the main window while swallowNextKey is set
    QSet<int> refusedActivationKeysTold; // activation keys already reported as held elsewhere
};

} // namespace tc
