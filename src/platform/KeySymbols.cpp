/*
 * Turns the stroke at a position in a list into an xkb keysym. Named keys go through a fixed
 * switch, and characters become Latin-1 keysyms directly or fall in the Unicode keysym range. A
 * high surrogate followed by a low one is joined into one code point, and the caller's index is
 * moved past the pair.
 */
#include "platform/KeySymbols.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace tc {

namespace {

using Key = KeyStroke::Key;

// Characters outside Latin-1 have keysyms of their own: this plus the code point.
constexpr std::uint32_t kUnicodeKeysymBase = 0x01000000;

std::uint32_t namedKeysym(Key key)
{
    switch (key) {
    case Key::Character:
        break;
    case Key::Enter:
        return XKB_KEY_Return;
    case Key::Tab:
        return XKB_KEY_Tab;
    case Key::Backspace:
        return XKB_KEY_BackSpace;
    case Key::Insert:
        return XKB_KEY_Insert;
    case Key::Delete:
        return XKB_KEY_Delete;
    case Key::Escape:
        return XKB_KEY_Escape;
    case Key::Home:
        return XKB_KEY_Home;
    case Key::End:
        return XKB_KEY_End;
    case Key::PageUp:
        return XKB_KEY_Prior;
    case Key::PageDown:
        return XKB_KEY_Next;
    case Key::Left:
        return XKB_KEY_Left;
    case Key::Up:
        return XKB_KEY_Up;
    case Key::Right:
        return XKB_KEY_Right;
    case Key::Down:
        return XKB_KEY_Down;
    default:
        // F1 to F12 run in order in both the enum and xkb, so F5 gives XKB_KEY_F1 + 4.
        return XKB_KEY_F1 + (int(key) - int(Key::F1));
    }
    // Reached only for Key::Character, which has no named keysym.
    return XKB_KEY_NoSymbol;
}

std::uint32_t characterKeysym(char32_t c)
{
    if (c == '\t')
        return XKB_KEY_Tab;
    if (c == '\r' || c == '\n')
        return XKB_KEY_Return;
    // C0 controls other than tab and the line ends, DEL, and the C1 controls have no key, so they
    // give 0.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return XKB_KEY_NoSymbol;
    // For example, 'é' (0xE9) is its own keysym, while '€' (0x20AC) gives 0x010020AC.
    return c <= 0xff ? std::uint32_t(c) : kUnicodeKeysymBase | c;
}

} // namespace

std::uint32_t keysymAt(const KeyStrokes& keys, qsizetype& i)
{
    const KeyStroke& stroke = keys.at(i);
    if (stroke.key != Key::Character)
        return namedKeysym(stroke.key);
    const QChar c = stroke.character;
    if (!c.isSurrogate())
        return characterKeysym(c.unicode());
    // A lone low surrogate, or a high one not followed by a low-surrogate character stroke, gives
    // 0 and leaves `i` where it was.
    if (c.isHighSurrogate() && i + 1 < keys.size() && keys.at(i + 1).key == Key::Character
        && keys.at(i + 1).character.isLowSurrogate())
        return characterKeysym(QChar::surrogateToUcs4(c, keys.at(++i).character));
    return XKB_KEY_NoSymbol;
}

} // namespace tc
