/*
 * Tests pure logic of the Windows backend. keyInputs turns key strokes into press and release
 * events. twipsPerPixel maps a dpi to a scale. CopyKeys picks presses made with Ctrl out of a
 * stream of key events. isMemoryBlockFormat sorts clipboard format ids. Small helpers build the
 * KeyInput and KeyStroke values the cases compare, and letterKey is the layout given to keyInputs:
 * it maps ASCII letters to their upper-case key and everything else to 0.
 */
#include "platform/win32/ClipboardFormatKinds.h"
#include "platform/win32/CopyKeys.h"
#include "platform/win32/KeyInputs.h"
#include "platform/win32/Win32WindowSystem.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Virtual key codes of the modifiers; kLeftControl is the left-hand key, which a user may be
// holding down.
constexpr int kShift = 0x10, kControl = 0x11, kAlt = 0x12, kLeftControl = 0xA2;

// KeyInput fields in order: key code, UTF-16 unit, whether it is a release, and the extended flag.
// down and up send a key, while typed sends a character with key 0.
KeyInput down(int key, bool extended = false) { return {key, 0, false, extended}; }
KeyInput up(int key, bool extended = false) { return {key, 0, true, extended}; }
KeyInput typed(char16_t unit, bool isUp) { return {0, unit, isUp, false}; }

// character and named build strokes; a named stroke carries no character.
KeyStroke character(char16_t c, KeyStroke::Modifiers modifiers = {})
{
    return {KeyStroke::Key::Character, QChar(c), modifiers};
}

KeyStroke named(KeyStroke::Key key, KeyStroke::Modifiers modifiers = {})
{
    return {key, QChar(), modifiers};
}

// The layout's key for a character: letters only, as a test layout.
int letterKey(QChar c)
{
    // Non-letters and letters beyond ASCII give 0, meaning no key types them; the last case relies
    // on this to drop é with Control.
    return c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
}

TEST(Win32KeyInputs, StrokesBecomeKeyEvents)
{
    // held lists the keys the user is holding down when the strokes are sent.
    struct Case {
        const char* what;
        KeyStrokes keys;
        QList<int> held;
        QList<KeyInput> expected;
    };
    // A modified character is sent as its layout key. Plain text is sent as typed units even when
    // the layout has a key for it. Each surrogate half of a character beyond the first plane is
    // typed separately. Held keys are released first and not pressed again. Modifiers go down as
    // Control, Alt, Shift and come up in reverse.
    const Case cases[] = {
        {"Ctrl+V on the V key", {character(u'v', KeyStroke::Control)}, {},
         {down(kControl), down('V'), up('V'), up(kControl)}},
        {"Shift+Insert, an extended key", {named(KeyStroke::Key::Insert, KeyStroke::Shift)}, {},
         {down(kShift), down(0x2D, true), up(0x2D, true), up(kShift)}},
        {"modifiers go down in one order and up in the other",
         {character(u'a', KeyStroke::Shift | KeyStroke::Control | KeyStroke::Alt)}, {},
         {down(kControl), down(kAlt), down(kShift), down('A'), up('A'), up(kShift), up(kAlt), up(kControl)}},
        {"plain text is typed as itself", {character(u'a'), character(u'\u00e9')}, {},
         {typed(u'a', false), typed(u'a', true), typed(u'\u00e9', false), typed(u'\u00e9', true)}},
        {"a character beyond the first plane as its two halves", {character(0xD83D), character(0xDE00)}, {},
         {typed(0xD83D, false), typed(0xD83D, true), typed(0xDE00, false), typed(0xDE00, true)}},
        {"keys the user holds are let go first", {named(KeyStroke::Key::Enter)}, {kLeftControl},
         {up(kLeftControl), down(0x0D), up(0x0D)}},
        {"function keys", {named(KeyStroke::Key::F1), named(KeyStroke::Key::F12)}, {},
         {down(0x70), up(0x70), down(0x7B), up(0x7B)}},
        {"a character no key types with a modifier is left out",
         {character(u'\u00e9', KeyStroke::Control), named(KeyStroke::Key::Tab)}, {}, {down(0x09), up(0x09)}},
    };
    // letterKey is passed as the layout for every case.
    for (const Case& c : cases)
        EXPECT_EQ(keyInputs(c.keys, c.held, letterKey), c.expected) << c.what;
}

TEST(Win32WindowSystem, TwipsPerPixelFollowTheDpi)
{
    // The expected values equal 1440 divided by the dpi, rounded down: 192 dpi gives 7.5, so 7. A
    // zero or negative dpi gives 15, the value for 96 dpi.
    const std::pair<int, int> cases[] = {{96, 15}, {120, 12}, {144, 10}, {192, 7}, {0, 15}, {-1, 15}};
    for (const auto& [dpi, twips] : cases)
        EXPECT_EQ(twipsPerPixel(dpi), twips) << dpi << " dpi";
}

TEST(Win32CopyKeys, PressesWithCtrlAndTheirReleasesAreReported)
{
    // event takes the key code, whether the key went down and whether Ctrl is held, and returns a
    // HookEvent only for a press or release it reports.
    CopyKeys keys;
    EXPECT_FALSE(keys.event('C', true, false)) << "C alone";
    EXPECT_FALSE(keys.event('V', true, true)) << "another key with Ctrl";
    const std::optional<HookEvent> press = keys.event('C', true, true);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->source, HookSource::CopyKeys);
    EXPECT_TRUE(press->down);
    EXPECT_EQ(press->keyCode, 67);
    // A repeated press while Ctrl is held is reported again, not dropped as a duplicate.
    EXPECT_TRUE(keys.event('C', true, true)) << "auto-repeat";
    // Ctrl let go before C: the release still ends the press.
    const std::optional<HookEvent> release = keys.event('C', false, false);
    ASSERT_TRUE(release);
    EXPECT_FALSE(release->down);
    // After a release the press is over, so another release of C is ignored.
    EXPECT_FALSE(keys.event('C', false, false)) << "a release of no reported press";
    // Keys other than C are reported with Ctrl too; 45 comes back unchanged as keyCode.
    ASSERT_TRUE(keys.event(45, true, true));
    EXPECT_EQ(keys.event(45, false, true)->keyCode, 45);
}

TEST(Win32ClipboardFormats, OnlyMemoryBlocksAreKept)
{
    // The kept list includes ids in the registered range, which begins at 0xC000.
    for (const FormatId kept : {1u, 7u, 8u, 13u, 15u, 16u, 17u, 0xC000u, 0xC123u})
        EXPECT_TRUE(isMemoryBlockFormat(kept)) << kept;
    // Bitmap, metafile picture, palette, enhanced metafile, owner display, the display
    // forms, the private and GDI object ranges.
    for (const FormatId handle : {0u, 2u, 3u, 9u, 14u, 0x80u, 0x82u, 0x83u, 0x8Eu, 0x200u, 0x2FFu, 0x300u, 0x3FFu})
        EXPECT_FALSE(isMemoryBlockFormat(handle)) << handle;
}

} // namespace
} // namespace tc
