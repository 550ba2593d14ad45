/*
 * Turns the keystroke notation into a list of keystrokes in one left-to-right scan.
 * parseKeyNotation gathers modifier characters until a key arrives. It then reads a plain
 * character, a CR or "~", or passes a "{" to bracedKey, which looks names up through namedKey.
 * Held modifiers apply to the next key only and are cleared after it.
 */
#include "paste/KeyNotation.h"

#include <QHash>

#include <optional>

namespace tc {

namespace {

using Key = KeyStroke::Key;

std::optional<Key> namedKey(const QString& name)
{
    static const QHash<QString, Key> names = {
        {"ENTER", Key::Enter}, {"TAB", Key::Tab},
        {"BACKSPACE", Key::Backspace}, {"BS", Key::Backspace}, {"BKSP", Key::Backspace},
        {"INSERT", Key::Insert}, {"INS", Key::Insert},
        {"DELETE", Key::Delete}, {"DEL", Key::Delete},
        {"ESC", Key::Escape}, {"HOME", Key::Home}, {"END", Key::End},
        {"PGUP", Key::PageUp}, {"PGDN", Key::PageDown},
        {"LEFT", Key::Left}, {"UP", Key::Up}, {"RIGHT", Key::Right}, {"DOWN", Key::Down},
        {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4},
        {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8},
        {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
    };
    // The name is upper-cased before lookup, so "pgup" and "PgUp" find the same key.
    const auto it = names.constFind(name.toUpper());
    if (it == names.cend())
        return std::nullopt;
    return *it;
}

std::optional<KeyStroke::Modifier> modifierOf(QChar c)
{
    switch (c.unicode()) {
    case '+':
        return KeyStroke::Shift;
    case '^':
        return KeyStroke::Control;
    case '%':
        return KeyStroke::Alt;
    default:
        return std::nullopt;
    }
}

// Reads the braced group that starts at `open`; on success moves `next` past it.
std::optional<KeyStroke> bracedKey(const QString& notation, qsizetype open, qsizetype& next)
{
    // "{}}" is the one group whose content is a closing brace.
    if (notation.mid(open, 3) == QLatin1String("{}}")) {
        // This is checked before searching for a closing brace, which in "{}}" would be found at
        // once and give an empty name.
        next = open + 3;
        return KeyStroke{Key::Character, '}', {}};
    }
    const qsizetype close = notation.indexOf('}', open + 1);
    if (close < 0)
        return std::nullopt;
    const QString name = notation.mid(open + 1, close - open - 1);
    std::optional<KeyStroke> stroke;
    // One character in braces types itself with no modifier of its own, e.g. "{+}" gives a plain
    // '+'. An unknown name of two or more characters leaves stroke empty and `next` unchanged.
    if (name.size() == 1)
        stroke = KeyStroke{Key::Character, name.front(), {}};
    else if (const std::optional<Key> key = namedKey(name))
        stroke = KeyStroke{*key, {}, {}};
    if (stroke)
        next = close + 1;
    return stroke;
}

} // namespace

KeyStrokes parseKeyNotation(const QString& notation)
{
    KeyStrokes strokes;
    KeyStroke::Modifiers held;
    QString heldText; // the modifier characters themselves, typed if no key follows
    qsizetype i = 0;
    while (i < notation.size()) {
        const QChar c = notation.at(i);
        if (const auto modifier = modifierOf(c)) {
            held |= *modifier;
            heldText += c;
            ++i;
            continue;
        }
        // An LF is skipped without clearing the held modifiers, so "+\nA" still types Shift+A.
        if (c == '\n') {
            ++i;
            continue;
        }
        KeyStroke stroke{Key::Character, c, {}};
        qsizetype next = i + 1;
        if (c == '\r' || c == '~')
            stroke = KeyStroke{Key::Enter, {}, {}};
        else if (c == '{')
            stroke = bracedKey(notation, i, next).value_or(stroke);
        // Held modifiers also apply to a brace that could not be read, which then types '{';
        // "^{XY}" gives Ctrl+'{', then 'X', 'Y' and '}'.
        stroke.modifiers = held;
        strokes.append(stroke);
        held = {};
        heldText.clear();
        i = next;
    }
    // Modifiers left at the end type their own characters, e.g. "ab+^" ends with a plain '+' and a
    // plain '^'.
    for (QChar c : heldText)
        strokes.append(KeyStroke{Key::Character, c, {}});
    return strokes;
}

} // namespace tc
