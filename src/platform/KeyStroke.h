#pragma once
#include <QChar>
#include <QFlags>
#include <QList>

namespace tc {

// One key typed into another program: a named key or a character, with the modifier keys
// held while it is typed.
struct KeyStroke {
    enum class Key {
        Character, // `character` types itself
        Enter, Tab, Backspace, Insert, Delete, Escape, Home, End, PageUp, PageDown,
        Left, Up, Right, Down,
        F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    };
    enum Modifier { NoModifier = 0, Shift = 1, Control = 2, Alt = 4 };
    Q_DECLARE_FLAGS(Modifiers, Modifier)

    Key key = Key::Character;
    QChar character;
    Modifiers modifiers;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyStroke::Modifiers)

using KeyStrokes = QList<KeyStroke>;

} // namespace tc
