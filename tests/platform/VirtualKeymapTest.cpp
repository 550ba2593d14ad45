/*
 * Compiles the keymap text from VirtualKeymap with libxkbcommon, as a compositor would, and checks
 * that each planned key code gives the intended keysym with the intended modifier mask. typed()
 * turns a string into one Character stroke per UTF-16 unit. CompiledKeymap owns the xkb context
 * and keymap and answers lookups one key at a time. The cases run in order against one
 * VirtualKeymap, so keymapChanged depends on what earlier cases already added. A second test types
 * 3000 new characters in batches to show that the keymap is rebuilt rather than growing past 1000
 * named keys.
 */
#include "platform/wayland/VirtualKeymap.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace tc {
namespace {

using Key = KeyStroke::Key;

// One stroke per QChar, so a character outside the BMP arrives as two surrogate strokes, which
// plan() turns into a single key.
KeyStrokes typed(const QString& text, KeyStroke::Modifiers modifiers = {})
{
    KeyStrokes keys;
    for (const QChar c : text)
        keys << KeyStroke{Key::Character, c, modifiers};
    return keys;
}

// The keymap as a compositor compiles it, and what each key gives there.
class CompiledKeymap {
public:
    // context_ is declared before keymap_, so it is created first and destroyed last. keymap_ is
    // null when the text does not compile.
    explicit CompiledKeymap(const QByteArray& text)
        : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref)
        , keymap_(xkb_keymap_new_from_string(context_.get(), text.constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS),
                  xkb_keymap_unref)
    {
    }
    bool compiled() const { return keymap_ != nullptr; }
    xkb_keysym_t symbol(std::uint32_t evdevCode) const
    {
        // Each lookup uses a fresh state, so no modifier is active and the key gives its base
        // level.
        const std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(keymap_.get()),
                                                                          xkb_state_unref);
        // xkb keycodes are evdev codes plus 8.
        return xkb_state_key_get_one_sym(state.get(), evdevCode + 8);
    }
    // Turns the modifier's index into a single-bit mask, the same form the plan uses for its
    // modifiers.
    std::uint32_t modifierMask(const char* name) const { return 1u << xkb_keymap_mod_get_index(keymap_.get(), name); }
    // How many keys have a name in the keymap.
    int keyCount() const
    {
        struct Count {
            int keys = 0;
        } count;
        xkb_keymap_key_for_each(
            keymap_.get(),
            [](xkb_keymap* keymap, xkb_keycode_t code, void* data) {
                // Counts only codes that have a name, which are the keys the keymap text defines.
                static_cast<Count*>(data)->keys += xkb_keymap_key_get_name(keymap, code) != nullptr;
            },
            &count);
        return count.keys;
    }

private:
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context_;
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap_;
};

TEST(VirtualKeymap, EveryStrokeTypesItsOwnSymbolWithItsModifiers)
{
    struct Case {
        KeyStrokes keys;
        QList<xkb_keysym_t> symbols; // what the keys give, in order
        std::uint32_t modifiers;     // the mask every key is typed with
        bool keymapChanged;          // after the cases before it
    };
    // Each case is planned against the keymap as the earlier cases left it. é and ☺ are new and
    // change the keymap, ☺ typed again reuses its key, and 😀 adds one more.
    const Case cases[] = {
        {typed(QStringLiteral("v"), KeyStroke::Control), {XKB_KEY_v}, VirtualKeymap::kControlMask, false},
        // Capitals have keys of their own: no Shift that a target could read as a shortcut.
        {typed(QStringLiteral("aA ~")), {XKB_KEY_a, XKB_KEY_A, XKB_KEY_space, XKB_KEY_asciitilde}, 0, false},
        {{KeyStroke{Key::Insert, {}, KeyStroke::Shift}}, {XKB_KEY_Insert}, VirtualKeymap::kShiftMask, false},
        {{KeyStroke{Key::F4, {}, KeyStroke::Alt}}, {XKB_KEY_F4}, VirtualKeymap::kAltMask, false},
        {typed(QStringLiteral("\t\n")), {XKB_KEY_Tab, XKB_KEY_Return}, 0, false},
        // Control characters and a lone half of a pair cannot be typed: left out.
        {typed(QStringLiteral("x\x01") + QChar(0xd83d) + u'y'), {XKB_KEY_x, XKB_KEY_y}, 0, false},
        {typed(QStringLiteral("é☺")), {XKB_KEY_eacute, 0x100263a}, 0, true},
        {typed(QStringLiteral("☺")), {0x100263a}, 0, false},
        {typed(QStringLiteral("😀")), {0x101f600}, 0, true},
    };
    VirtualKeymap keymap;
    for (const Case& c : cases) {
        const VirtualKeyPlan plan = keymap.plan(c.keys);
        // The text is compiled again after each plan, because the plan may have rewritten it.
        const CompiledKeymap compiled(keymap.text());
        ASSERT_TRUE(compiled.compiled()) << keymap.text().constData();
        EXPECT_EQ(plan.keymapChanged, c.keymapChanged) << c.symbols.first();
        ASSERT_EQ(plan.keys.size(), c.symbols.size()) << c.symbols.first();
        for (qsizetype i = 0; i < plan.keys.size(); ++i) {
            EXPECT_EQ(compiled.symbol(plan.keys.at(i).code), c.symbols.at(i)) << c.symbols.first() << " key " << i;
            EXPECT_EQ(plan.keys.at(i).modifiers, c.modifiers) << c.symbols.first();
        }
    }
    // The masks we send are the ones the keymap names so.
    const CompiledKeymap compiled(keymap.text());
    EXPECT_EQ(compiled.modifierMask(XKB_MOD_NAME_SHIFT), VirtualKeymap::kShiftMask);
    EXPECT_EQ(compiled.modifierMask(XKB_MOD_NAME_CTRL), VirtualKeymap::kControlMask);
    EXPECT_EQ(compiled.modifierMask(XKB_MOD_NAME_ALT), VirtualKeymap::kAltMask);
}

TEST(VirtualKeymap, StartsAfreshRatherThanGrowingWithoutEnd)
{
    VirtualKeymap keymap;
    const int initial = CompiledKeymap(keymap.text()).keyCount();
    // 30 batches of 100 ideographs, each batch new, so every plan must change the keymap.
    for (char16_t c = 0x4e00; c < 0x4e00 + 3000; c += 100) {
        QString text;
        for (char16_t k = c; k < c + 100; ++k)
            text += QChar(k);
        const VirtualKeyPlan plan = keymap.plan(typed(text));
        EXPECT_TRUE(plan.keymapChanged);
        EXPECT_EQ(plan.keys.size(), 100);
        // 3000 new characters are typed in all, yet the named keys never pass 1000, so old
        // characters are dropped when the keymap starts afresh.
        EXPECT_LE(CompiledKeymap(keymap.text()).keyCount(), 1000);
    }
    const CompiledKeymap compiled(keymap.text());
    ASSERT_TRUE(compiled.compiled());
    // The last keymap still compiles and has more keys than the initial one.
    EXPECT_GT(compiled.keyCount(), initial);
}

} // namespace
} // namespace tc
