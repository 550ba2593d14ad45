/*
 * Maps a Qt key event to a Windows virtual-key code: keypad digits first, then letters and main
 * digits, F1..F12, then a table of named keys; 0 for anything else.
 */
#include "views/mainwindow/VirtualKeys.h"

#include "window/KeyHandling.h"

#include <QKeyEvent>
#include <utility>

namespace tc {

constexpr int kKeypad0 = 96;
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Return, vk::kEnter}, {Qt::Key_Enter, vk::kEnter}, {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl}, {Qt::Key_Alt, vk::kAlt}, {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace}, {Qt::Key_Left, vk::kLeft}, {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight}, {Qt::Key_Down, vk::kDown},
};

int virtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Checked first because keypad digits carry the main row's Qt key; only the modifier tells
    // them apart. Keypad 3 gives 96 + 3 = 99.
    if (event.modifiers() & Qt::KeypadModifier && key >= Qt::Key_0 && key <= Qt::Key_9)
        return kKeypad0 + key - Qt::Key_0;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the same codes
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vk::kF1 + key - Qt::Key_F1;
    for (const auto& [qtKey, code] : kNamedKeys) {
        if (key == qtKey)
            return code;
    }
    return 0;
}

} // namespace tc
