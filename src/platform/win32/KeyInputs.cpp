#include "platform/win32/KeyInputs.h"

namespace tc {

namespace {

constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kAlt = 0x12;

struct NamedKey {
    int virtualKey;
    bool extended;
};

NamedKey namedKey(KeyStroke::Key key)
{
    using K = KeyStroke::Key;
    switch (key) {
    case K::Enter: return {0x0D, false};
    case K::Tab: return {0x09, false};
    case K::Backspace: return {0x08, false};
    case K::Insert: return {0x2D, true};
    case K::Delete: return {0x2E, true};
    case K::Escape: return {0x1B, false};
    case K::Home: return {0x24, true};
    case K::End: return {0x23, true};
    case K::PageUp: return {0x21, true};
    case K::PageDown: return {0x22, true};
    case K::Left: return {0x25, true};
    case K::Up: return {0x26, true};
    case K::Right: return {0x27, true};
    case K::Down: return {0x28, true};
    case K::Character: return {0, false};
    default: return {0x70 + int(key) - int(K::F1), false}; // F1 .. F12
    }
}

void press(QList<KeyInput>& inputs, int virtualKey, bool extended = false)
{
    inputs.append({virtualKey, 0, false, extended});
    inputs.append({virtualKey, 0, true, extended});
}

} // namespace

QList<KeyInput> keyInputs(const KeyStrokes& keys, const QList<int>& held, const VirtualKeyOf& virtualKeyOf)
{
    QList<KeyInput> inputs;
    for (const int key : held)
        inputs.append({key, 0, true, false});
    for (const KeyStroke& stroke : keys) {
        const KeyStroke::Modifiers modifiers = stroke.modifiers;
        if (stroke.key == KeyStroke::Key::Character && modifiers == KeyStroke::NoModifier) {
            // Typed as itself: a character beyond the first plane comes as its two halves.
            const char16_t unit = stroke.character.unicode();
            inputs.append({0, unit, false, false});
            inputs.append({0, unit, true, false});
            continue;
        }
        const NamedKey key = stroke.key == KeyStroke::Key::Character
                                 ? NamedKey{virtualKeyOf(stroke.character), false}
                                 : namedKey(stroke.key);
        if (key.virtualKey == 0)
            continue;
        const QList<std::pair<KeyStroke::Modifier, int>> order = {
            {KeyStroke::Control, kControl}, {KeyStroke::Alt, kAlt}, {KeyStroke::Shift, kShift}};
        for (const auto& [modifier, virtualKey] : order) {
            if (modifiers & modifier)
                inputs.append({virtualKey, 0, false, false});
        }
        press(inputs, key.virtualKey, key.extended);
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            if (modifiers & it->first)
                inputs.append({it->second, 0, true, false});
        }
    }
    return inputs;
}

} // namespace tc
