/*
 * Checks SpacingRecorder, which turns key events into two strings in a SpacingState: display, for
 * people to read, and keys, in the brace notation with + ^ % prefixes. Events use Windows virtual
 * keys. A press brings the typed character, a release brings the shift state, and a key is
 * recorded when it comes up. Further tests cover the size limit kMaxSpacingBytes and the helpers
 * that map Qt key events to these values.
 */
#include "paste/SpacingRecorder.h"

#include "paste/BulkFile.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace tc {
namespace {

// Windows virtual-key codes and shift states used below.
constexpr int Tab = 9, Return = 13, Shift = 16, Ctrl = 17, NumLock = 144, PgDn = 34, Down = 40, F5 = 116;
// Shift state bits: Shift is 1, Ctrl is 2 and Alt is 4.
constexpr int S = 1, C = 2, A = 4;

// One key event: a press with the character it types, or a release with the shift state.
struct KeyEvent {
    bool press;
    int virtualKey;
    int characterOrShift;
};
// The third field is the character for a press and the shift state for a release; zero means none.
KeyEvent down(int v, int character = 0) { return {true, v, character}; }
KeyEvent up(int v, int shiftState = 0) { return {false, v, shiftState}; }

struct RecordingCase {
    const char* what;
    std::initializer_list<KeyEvent> events;
    QByteArray display;
    QByteArray keys;
};

TEST(SpacingRecorder, KeysAreRecordedAsTheyComeUp)
{
    // Named keys show as words with a trailing space, and typed characters show as themselves. A
    // reserved character goes into the keys in braces, so "+" becomes "{+}". Modifier keys alone
    // record nothing. A typed character wins over the shift state, so a capital needs no "+".
    // Named keys, and letters typed with no character, take their prefixes from the release's
    // shift state, written Shift, Alt, Ctrl. Spaces before any other key show as SPACE, and a
    // later one shows as a blank. The pound sign is stored as UTF-8.
    const RecordingCase cases[] = {
        {"tab, shift+tab, down",
         {down(Tab, '\t'), up(Tab), down(Shift), down(Tab, '\t'), up(Tab, S), up(Shift), down(Down), up(Down)},
         "TAB Shift+TAB DOWN ", "{TAB}+{TAB}{DOWN}"},
        {"a + b", {down('A', 'a'), up('A'), down(Shift), down(0, '+'), up(0, S), up(Shift), down('B', 'b'), up('B')}, "a+b", "a{+}b"},
        {"reserved characters", {down(0, '%'), up(0, S), down(0, '{'), up(0, S), down(0, '~'), up(0, S)}, "%{~", "{%}{{}{~}"},
        {"leading blanks", {down(' ', ' '), up(' '), down(' ', ' '), up(' '), down('X', 'x'), up('X'), down(' ', ' '), up(' ')},
         "SPACE SPACE x ", "  x "},
        {"ctrl+enter", {down(Ctrl), down(Return), up(Return, C), up(Ctrl)}, "Ctrl+ENTER ", "^{ENTER}"},
        {"shift+enter", {down(Return, '\r'), up(Return, S)}, "Shift+ENTER ", "+{ENTER}"},
        {"shift alone", {down(Shift), up(Shift, S), down(Ctrl), up(Ctrl, C)}, "", ""},
        {"num lock with shift", {down(NumLock), up(NumLock, S)}, "", ""},
        {"typed capital", {down(Shift), down('A', 'A'), up('A', S), up(Shift)}, "A", "A"},
        {"shift up before the letter", {down(Shift), down('A', 'A'), up(Shift), up('A')}, "A", "A"},
        {"rolled over letters", {down('A', 'a'), down('B', 'b'), up('A'), up('B')}, "ab", "ab"},
        {"ctrl+a by its key", {down(Ctrl), down('A'), up('A', C), up(Ctrl)}, "Ctrl+A ", "^A"},
        {"function key", {down(F5), up(F5, A)}, "Alt+F5 ", "%{F5}"},
        {"every modifier", {down(PgDn), up(PgDn, S | C | A)}, "Shift+Ctrl+Alt+PGDN ", "+%^{PGDN}"},
        {"shift+ctrl", {down(Down), up(Down, S | C)}, "Shift+Ctrl+DOWN ", "+^{DOWN}"},
        {"pound sign", {down(0, 163), up(0, S)}, "\xC2\xA3", "\xC2\xA3"},
        {"keys the notation cannot name", {down(0), up(0), down(0, 0xE9), up(0), down(27, 27), up(27)}, "", ""},
    };
    for (const RecordingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh state, and start() begins the recording.
        SpacingState spacing;
        SpacingRecorder recorder(spacing);
        recorder.start();
        for (const KeyEvent& e : c.events) {
            if (e.press)
                recorder.keyPressed({e.virtualKey, e.characterOrShift, 0});
            else
                recorder.keyReleased({e.virtualKey, 0, e.characterOrShift});
        }
        EXPECT_EQ(spacing.display, c.display);
        EXPECT_EQ(spacing.keys, c.keys);
    }
}

TEST(SpacingRecorder, RecordingStopsAtWhatBulkDatCanHold)
{
    // The keys hold three bytes less than the limit, and display holds "x".
    SpacingState spacing{QByteArray(kMaxSpacingBytes - 3, '.'), "x", 0};
    SpacingRecorder recorder(spacing);
    recorder.keyPressed({Return, '\r', 0});
    recorder.keyReleased({Return, 0, 0}); // "{ENTER}" would not fit
    // The letter needs one byte and still fits, so keys end at the limit minus two and display
    // gains "a".
    recorder.keyPressed({'A', 'a', 0});
    recorder.keyReleased({'A', 0, 0});
    EXPECT_EQ(spacing.keys.size(), kMaxSpacingBytes - 2);
    EXPECT_EQ(spacing.display, "xa");
}

TEST(SpacingRecorder, QtKeysBecomeWindowsVirtualKeys)
{
    // Backtab and keypad Enter share the codes of Tab and Return. Keys with no mapping, including
    // F13, Escape and Delete, give 0.
    const std::pair<int, int> keys[] = {
        {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18}, {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36},
        {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
        {Qt::Key_0, 48}, {Qt::Key_9, 57}, {Qt::Key_A, 65}, {Qt::Key_Z, 90},
        {Qt::Key_F1, 112}, {Qt::Key_F12, 123}, {Qt::Key_NumLock, 144},
        {Qt::Key_F13, 0}, {Qt::Key_Escape, 0}, {Qt::Key_Delete, 0}, {Qt::Key_Plus, 0}, {Qt::Key_Meta, 0},
    };
    for (const auto& [qtKey, virtualKey] : keys)
        EXPECT_EQ(windowsVirtualKey(qtKey), virtualKey) << std::hex << qtKey;
}

TEST(SpacingRecorder, QtEventsGiveTheTypedCharacterAndShiftState)
{
    struct Case {
        QString text;
        Qt::KeyboardModifiers modifiers;
        int character;
        int shiftState;
    };
    // Ctrl or Alt clear the character. So do control codes other than CR and Tab, and text longer
    // than one character. The shift state bits leave out the keypad flag.
    const Case cases[] = {
        {"a", Qt::NoModifier, 'a', 0},
        {"A", Qt::ShiftModifier, 'A', 1},
        {"\r", Qt::ShiftModifier | Qt::KeypadModifier, 13, 1},
        {"\t", Qt::NoModifier, 9, 0},
        {"a", Qt::ControlModifier, 0, 2},         // Ctrl+A types no character
        {"\x01", Qt::ControlModifier, 0, 2},
        {"x", Qt::AltModifier | Qt::ShiftModifier, 0, 5},
        {"", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0, 7},
        {"\x7f", Qt::NoModifier, 0, 0},
        {"\x08", Qt::NoModifier, 0, 0},
        {QString(QChar(0xA3)), Qt::NoModifier, 0xA3, 0},
        {"ab", Qt::NoModifier, 0, 0}, // an input method's text is no single key
    };
    for (const Case& c : cases) {
        // With Qt::Key_unknown the result comes from the text and modifiers alone.
        const RecordedKey key = recordedKey(Qt::Key_unknown, c.text, c.modifiers);
        EXPECT_EQ(key.character, c.character) << c.text.toStdString();
        EXPECT_EQ(key.shiftState, c.shiftState) << c.text.toStdString();
    }
}

} // namespace
} // namespace tc
