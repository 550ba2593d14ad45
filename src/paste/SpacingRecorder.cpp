/*
 * Records keys pressed in the spacing dialog into two parallel byte strings of the SpacingState:
 * keystroke notation to send later, and a readable display. recordedKey turns a Qt key event into
 * a Windows virtual-key code, shift bits and the typed character. Each press goes to keyPressed
 * and each release to keyReleased, which chooses how the key is written and passes both forms to
 * append. A key's character is remembered from its press and used at its release. start clears
 * both strings and that per-key memory before a new recording.
 */
#include "paste/SpacingRecorder.h"

#include "paste/BulkFile.h"

#include <optional>
#include <string_view>
#include <utility>

namespace tc {

namespace {

// Windows virtual-key codes.
enum VirtualKey {
    VkTab = 9, VkReturn = 13, VkShift = 16, VkControl = 17, VkAlt = 18, VkSpace = 32,
    VkPageUp = 33, VkPageDown = 34, VkEnd = 35, VkHome = 36, VkLeft = 37, VkUp = 38,
    VkRight = 39, VkDown = 40, VkF1 = 112, VkF12 = 123, VkNumLock = 144,
};

constexpr int kShiftBit = 1;
constexpr int kCtrlBit = 2;
constexpr int kAltBit = 4;
constexpr int kTabCharacter = 9;
constexpr int kReturnCharacter = 13;
constexpr int kPoundCharacter = 163;

// Display prefix and key prefix of each shift state.
constexpr std::pair<const char*, const char*> kModifierPrefixes[] = {
    {"", ""},
    {"Shift+", "+"},
    {"Ctrl+", "^"},
    {"Shift+Ctrl+", "+^"},
    {"Alt+", "%"},
    {"Shift+Alt+", "+%"},
    {"Ctrl+Alt+", "^%"},
    {"Shift+Ctrl+Alt+", "+%^"},
};

bool isModifierKey(int virtualKey)
{
    return virtualKey == VkShift || virtualKey == VkControl || virtualKey == VkAlt;
}

// The characters the keystroke notation reserves; they are typed literally in braces.
bool isReservedCharacter(int character)
{
    // The range check stops a code of 128 or more from being narrowed to a char that could match
    // one of the listed characters.
    return character > 0 && character < 128 && std::string_view("%()+[]^{}~").find(char(character)) != std::string_view::npos;
}

bool isPlainCharacter(int character)
{
    return (character >= 32 && character <= 126) || character == kPoundCharacter;
}

QByteArray characterBytes(int code)
{
    // A code above 127 becomes more than one UTF-8 byte, so it takes more than one byte of the
    // length limit.
    return QString(QChar(code)).toUtf8();
}

// The notation's name of a key recorded by its virtual-key code.
std::optional<QByteArray> keyName(int virtualKey)
{
    switch (virtualKey) {
    case VkTab: return "TAB";
    case VkReturn: return "ENTER";
    case VkPageUp: return "PGUP";
    case VkPageDown: return "PGDN";
    case VkEnd: return "END";
    case VkHome: return "HOME";
    case VkLeft: return "LEFT";
    case VkUp: return "UP";
    case VkRight: return "RIGHT";
    case VkDown: return "DOWN";
    default: break;
    }
    if (virtualKey >= VkF1 && virtualKey <= VkF12)
        return "F" + QByteArray::number(virtualKey - VkF1 + 1);
    return std::nullopt;
}

} // namespace

int windowsVirtualKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Space)
        return qtKey; // Qt's codes of these keys are their upper-case characters, as Windows'
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VkF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VkTab; // Qt's name for Shift+Tab
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkReturn;
    case Qt::Key_Shift: return VkShift;
    case Qt::Key_Control: return VkControl;
    case Qt::Key_Alt: return VkAlt;
    case Qt::Key_PageUp: return VkPageUp;
    case Qt::Key_PageDown: return VkPageDown;
    case Qt::Key_End: return VkEnd;
    case Qt::Key_Home: return VkHome;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    case Qt::Key_NumLock: return VkNumLock;
    default: return 0;
    }
}

RecordedKey recordedKey(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers)
{
    RecordedKey key;
    key.virtualKey = windowsVirtualKey(qtKey);
    // Shift, Ctrl and Alt add 1, 2 and 4; Shift+Alt gives 5, which is an index into
    // kModifierPrefixes.
    key.shiftState = (modifiers & Qt::ShiftModifier ? kShiftBit : 0) | (modifiers & Qt::ControlModifier ? kCtrlBit : 0)
        | (modifiers & Qt::AltModifier ? kAltBit : 0);
    // With Ctrl or Alt held the character stays 0, so at release the key is written by its name or
    // code with a modifier prefix.
    if (text.size() == 1 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        const int code = text.at(0).unicode();
        // Only Tab, Return, and codes from space upward other than 127 count as typed characters;
        // other control codes leave the character 0.
        if (code == kTabCharacter || code == kReturnCharacter || (code >= 32 && code != 127))
            key.character = code;
    }
    return key;
}

void SpacingRecorder::start()
{
    spacing_.keys.clear();
    spacing_.display.clear();
    typed_.clear();
    pendingTab_ = false;
}

void SpacingRecorder::keyPressed(const RecordedKey& key)
{
    // A Tab is noted as it goes down and recorded by the next key that comes up, normally its
    // own release.
    if (key.character == kTabCharacter)
        pendingTab_ = true;
    else
        typed_.insert(key.virtualKey, key.character);
}

void SpacingRecorder::keyReleased(const RecordedKey& key)
{
    const int v = key.virtualKey;
    // take removes the entry, so a key coming up again without a new press finds character 0.
    const int c = typed_.take(v);
    // A modifier key that typed nothing, such as Shift pressed and released alone, adds nothing.
    if ((isModifierKey(v) && c == 0) || (v == VkNumLock && key.shiftState == kShiftBit))
        return;
    // The mask keeps the index within the eight prefix pairs.
    const auto [displayPrefix, keyPrefix] = kModifierPrefixes[key.shiftState & (kShiftBit | kCtrlBit | kAltBit)];
    const auto appendNamed = [&](const QByteArray& name) {
        append(displayPrefix + name + ' ', keyPrefix + ('{' + name + '}'));
    };

    // The Tab press never entered typed_, so its release finds character 0. The pending flag
    // records it instead, with the release's modifiers: Shift+Tab gives display "Shift+TAB " and
    // keys "+{TAB}".
    if (pendingTab_) {
        pendingTab_ = false;
        appendNamed("TAB");
    } else if (isReservedCharacter(c)) {
        const QByteArray character = characterBytes(c);
        append(character, '{' + character + '}');
    } else if (c == kReturnCharacter) {
        appendNamed("ENTER");
    } else if (isPlainCharacter(c)) {
        const QByteArray character = characterBytes(c);
        // This is also true while the keys are empty, so leading spaces display as "SPACE " each
        // and later spaces as plain blanks; two spaces give display "SPACE SPACE " and keys "  ".
        const bool onlyBlanksSoFar = spacing_.keys.count(' ') == spacing_.keys.size();
        append(c == ' ' && onlyBlanksSoFar ? QByteArray("SPACE ") : character, character);
    } else if (const std::optional<QByteArray> name = keyName(v)) {
        appendNamed(*name);
    } else if (v >= 32 && v <= 126) {
        const QByteArray character = characterBytes(v);
        append(displayPrefix + character + ' ', keyPrefix + character);
    }
}

void SpacingRecorder::append(const QByteArray& display, const QByteArray& keys)
{
    // Bulk.dat holds at most so many bytes of each; further keys are not taken.
    if (spacing_.display.size() + display.size() > kMaxSpacingBytes || spacing_.keys.size() + keys.size() > kMaxSpacingBytes)
        return;
    spacing_.display += display;
    spacing_.keys += keys;
}

} // namespace tc
