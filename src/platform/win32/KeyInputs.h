#pragma once
#include "platform/KeyStroke.h"

#include <QList>

#include <functional>

namespace tc {

// One key event to send: a virtual key going down or up, or one UTF-16 unit typed as itself.
struct KeyInput {
    int virtualKey = 0; // 0 for a typed unit
    char16_t unit = 0;
    bool up = false;
    bool extended = false; // a key of the extended block (arrows, Insert, Home, ...)

    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// The virtual key of the current layout that types a character, or 0 when none does.
using VirtualKeyOf = std::function<int(QChar)>;

// The key events that type `keys`: first the release of the modifier keys the user still holds
// (`held`, virtual keys), so that they do not change what is typed; then each stroke with its
// modifiers around it. A character with a modifier goes on its key (Ctrl+V is a key, not a
// "v"); a character alone is typed as itself, whatever the layout.
QList<KeyInput> keyInputs(const KeyStrokes& keys, const QList<int>& held, const VirtualKeyOf& virtualKeyOf);

} // namespace tc
