/*
 * Types key strokes into the front window. keyInputs builds the key inputs from the strokes, the
 * modifiers the user holds now and a lookup from character to key. Each input becomes one
 * SendInput record, and all are sent in a single call. With `wait`, the shared clipboard read
 * count taken before sending is compared with its later value while events run.
 */
#include "platform/win32/Win32KeySender.h"

#include "platform/EventPause.h"
#include "platform/win32/KeyInputs.h"
#include "platform/win32/Win32Clipboard.h"

#include <windows.h>

#include <vector>

namespace tc {

namespace {

// How long a target may take to ask for what it pastes.
constexpr int kDeliveryMs = 20;

// The modifier keys the user holds now.
QList<int> heldModifiers()
{
    QList<int> held;
    // Left and right keys are asked for separately, so the list names which key of each pair is
    // down; the high bit of GetAsyncKeyState is set while a key is down.
    for (const int key : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN}) {
        if (GetAsyncKeyState(key) & 0x8000)
            held.append(key);
    }
    return held;
}

int virtualKeyOf(QChar character)
{
    const SHORT found = VkKeyScanW(wchar_t(character.unicode()));
    // VkKeyScanW gives -1 when no key of the current layout makes the character. Its low byte is
    // the key and its high byte the shift state, which is dropped here, so 0 stands for no key.
    return found == -1 ? 0 : LOBYTE(found);
}

INPUT toInput(const KeyInput& key)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(key.virtualKey);
    // A virtual key is sent with its scan code from the layout; with no key, the character's
    // UTF-16 unit goes in wScan and KEYEVENTF_UNICODE is set.
    input.ki.wScan = key.virtualKey ? WORD(MapVirtualKeyW(UINT(key.virtualKey), MAPVK_VK_TO_VSC)) : key.unit;
    input.ki.dwFlags = (key.up ? KEYEVENTF_KEYUP : 0) | (key.extended ? KEYEVENTF_EXTENDEDKEY : 0) |
                       (key.virtualKey ? 0 : KEYEVENTF_UNICODE);
    return input;
}

} // namespace

void Win32KeySender::send(const KeyStrokes& keys, bool wait)
{
    // Taken before sending, so only reads made after these keys count; without a counter the
    // condition below can never hold.
    const int readsBefore = reads_ ? reads_->count : 0;
    std::vector<INPUT> inputs;
    for (const KeyInput& key : keyInputs(keys, heldModifiers(), virtualKeyOf))
        inputs.push_back(toInput(key));
    if (!inputs.empty() && SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        qWarning("Keys could not be typed: another program blocks input (error %lu)", GetLastError());
    if (wait)
        letEventsRun(kDeliveryMs, [&] { return reads_ && reads_->count > readsBefore; });
}

} // namespace tc
