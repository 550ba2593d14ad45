#pragma once
#include "core/SpacingState.h"

#include <QHash>
#include <QString>

namespace tc {

// A key event as the recording sees it: the key's Windows virtual-key code, the code of the
// character it types (0 for none) and the modifier keys held (1 Shift, 2 Ctrl, 4 Alt, summed).
struct RecordedKey {
    int virtualKey = 0;
    int character = 0;
    int shiftState = 0;
};

// Qt's key code as a Windows virtual-key code; 0 for a key the recording does not know.
int windowsVirtualKey(int qtKey);

// A Qt key event (key code, text, modifiers) in the terms of the recording. A key typed with
// Ctrl or Alt held types no character: the combination is recorded by its key.
RecordedKey recordedKey(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers);

// Turns the keys the user presses in the spacing dialog into spacing keys (in the keystroke
// notation) and their readable display, appending to the spacing state as each key comes up.
class SpacingRecorder {
public:
    explicit SpacingRecorder(SpacingState& spacing) : spacing_(spacing) {}

    // Empties the keys and their display: the keys pressed from now on replace them.
    void start();
    void keyPressed(const RecordedKey& key);
    void keyReleased(const RecordedKey& key);

private:
    void append(const QByteArray& display, const QByteArray& keys);

    SpacingState& spacing_;
    // The character each key typed when it went down, until it comes up. Kept per key so that
    // a key released after the next one went down, or after its Shift came up, records its
    // own character once.
    QHash<int, int> typed_;
    bool pendingTab_ = false;
};

} // namespace tc
