/*
 * Keeps the keymap a virtual keyboard types with: the keysym at index i of symbols_ sits alone on
 * evdev code i + 1. plan() turns strokes into keysyms and finds or appends a code for each one,
 * starting over from the initial list when the keymap would outgrow kMaxSymbols. text() writes the
 * list as an xkb keymap, which is sent again whenever a plan reports keymapChanged.
 */
#include "platform/wayland/VirtualKeymap.h"

#include "platform/KeySymbols.h"

#include <xkbcommon/xkbcommon.h>

#include <array>

namespace tc {

namespace {

using Key = KeyStroke::Key;

// xkb key codes are evdev codes plus this.
constexpr std::uint32_t kXkbCodeOffset = 8;
// Past this many symbols the keymap starts afresh, so that a long session of form filling
// with ever new characters does not grow it without end.
constexpr qsizetype kMaxSymbols = 1000;

std::uint32_t modifierMask(KeyStroke::Modifiers modifiers)
{
    std::uint32_t mask = 0;
    if (modifiers & KeyStroke::Shift)
        mask |= VirtualKeymap::kShiftMask;
    if (modifiers & KeyStroke::Control)
        mask |= VirtualKeymap::kControlMask;
    if (modifiers & KeyStroke::Alt)
        mask |= VirtualKeymap::kAltMask;
    return mask;
}

QList<std::uint32_t> initialSymbols()
{
    QList<std::uint32_t> symbols;
    KeyStrokes keys;
    // The named keys from Enter to F12 in the enum's order, then printable ASCII 0x20..0x7e, so
    // plain ASCII typing never changes the keymap.
    for (int key = int(Key::Enter); key <= int(Key::F12); ++key)
        keys << KeyStroke{Key(key), {}, {}};
    for (char16_t c = 0x20; c < 0x7f; ++c)
        keys << KeyStroke{Key::Character, QChar(c), {}};
    for (qsizetype i = 0; i < keys.size(); ++i)
        symbols << keysymAt(keys, i);
    return symbols;
}

} // namespace

VirtualKeymap::VirtualKeymap()
    : symbols_(initialSymbols())
{
}

std::uint32_t VirtualKeymap::codeFor(std::uint32_t keysym, bool& added)
{
    // Codes are index + 1, so code 0 is never handed out. An appended symbol takes the new size:
    // with 150 symbols already there, it gets code 151.
    const qsizetype at = symbols_.indexOf(keysym);
    if (at >= 0)
        return std::uint32_t(at + 1);
    added = true;
    symbols_ << keysym;
    return std::uint32_t(symbols_.size());
}

VirtualKeyPlan VirtualKeymap::plan(const KeyStrokes& strokes)
{
    QList<std::uint32_t> keysyms;
    QList<std::uint32_t> masks;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        const std::uint32_t mask = modifierMask(strokes.at(i).modifiers);
        const std::uint32_t keysym = keysymAt(strokes, i);
        if (keysym == XKB_KEY_NoSymbol)
            continue;
        keysyms << keysym;
        masks << mask;
    }
    VirtualKeyPlan plan;
    // Checked before anything is added, so one plan never spans a reset: all its codes come from
    // the fresh list. A reset sets keymapChanged even when every symbol was already there.
    if (symbols_.size() + keysyms.size() > kMaxSymbols) {
        symbols_ = initialSymbols();
        plan.keymapChanged = true;
    }
    for (qsizetype i = 0; i < keysyms.size(); ++i)
        plan.keys << VirtualKey{codeFor(keysyms.at(i), plan.keymapChanged), masks.at(i)};
    return plan;
}

QByteArray VirtualKeymap::text() const
{
    QByteArray codes;
    QByteArray keys;
    for (qsizetype i = 0; i < symbols_.size(); ++i) {
        const QByteArray name = "<K" + QByteArray::number(i + 1) + '>';
        codes += "    " + name + " = " + QByteArray::number(i + 1 + kXkbCodeOffset) + ";\n";
        std::array<char, 64> symbol{};
        if (xkb_keysym_get_name(symbols_.at(i), symbol.data(), symbol.size()) <= 0)
            continue;
        keys += "    key " + name + " { [ " + QByteArray(symbol.data()) + " ] };\n";
    }
    return "xkb_keymap {\n"
           "  xkb_keycodes \"tamberclips\" {\n"
           "    minimum = 8;\n"
           "    maximum = " + QByteArray::number(symbols_.size() + 1 + kXkbCodeOffset) + ";\n"
           + codes +
           "  };\n"
           "  xkb_types \"tamberclips\" { include \"complete\" };\n"
           "  xkb_compatibility \"tamberclips\" { include \"complete\" };\n"
           "  xkb_symbols \"tamberclips\" {\n"
           + keys +
           "  };\n"
           "};\n" + QByteArray(1, '\0');
}

} // namespace tc
