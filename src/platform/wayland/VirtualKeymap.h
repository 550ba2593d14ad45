#pragma once
#include "platform/KeyStroke.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace tc {

// One key event of a virtual keyboard: the evdev key code in our own keymap and the
// modifier mask held while it is typed.
struct VirtualKey {
    std::uint32_t code = 0;
    std::uint32_t modifiers = 0;

    friend bool operator==(const VirtualKey&, const VirtualKey&) = default;
};

// What typing some strokes takes: the keys, and whether the keymap must be sent (again)
// first because a symbol was missing from it.
struct VirtualKeyPlan {
    QList<VirtualKey> keys;
    bool keymapChanged = false;
};

// The keymap a virtual keyboard of ours uploads: every symbol we type sits alone on a key
// code of its own, at the first level, so that no layout of the user's decides what a key
// gives. The named keys and printable ASCII are there from the start; any other character
// gets a key when it is first typed, and the keymap is sent again.
class VirtualKeymap {
public:
    // Modifier masks as the core modifiers of every xkb keymap have them.
    static constexpr std::uint32_t kShiftMask = 1u << 0;
    static constexpr std::uint32_t kControlMask = 1u << 2;
    static constexpr std::uint32_t kAltMask = 1u << 3; // Mod1

    VirtualKeymap();

    // The keys for `strokes`, adding the symbols that are missing. Characters no key can
    // type (control characters, a lone half of a surrogate pair) are left out.
    [[nodiscard]] VirtualKeyPlan plan(const KeyStrokes& strokes);
    // The keymap in xkb's text format, NUL-terminated as the protocol wants it.
    [[nodiscard]] QByteArray text() const;

private:
    std::uint32_t codeFor(std::uint32_t keysym, bool& added);

    QList<std::uint32_t> symbols_; // the symbol of evdev code i + 1
};

} // namespace tc
