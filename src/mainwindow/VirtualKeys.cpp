/*
 * Converts a Qt key event to the Windows virtual-key code the key handling uses, returning 0 for
 * keys it does not act on.
 */
#include "mainwindow/VirtualKeys.h"

#include "mainwindow/KeyHandling.h"

#include <QKeyEvent>

namespace tc {

constexpr int kKeypad0 = 96;

int virtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Keypad digits are checked first, because their Qt key codes are the same as the top-row
    // digits; for example, keypad 7 gives 96+7=103.
    if (event.modifiers() & Qt::KeypadModifier && key >= Qt::Key_0 && key <= Qt::Key_9)
        return kKeypad0 + key - Qt::Key_0;
    // Qt's codes for A to Z and 0 to 9 are their ASCII values, the same as the virtual-key codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the same codes
    // For example, F5 gives 112+4=116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vk::kF1 + key - Qt::Key_F1;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::kEnter;
    case Qt::Key_Shift:
        return vk::kShift;
    case Qt::Key_Control:
        return vk::kControl;
    case Qt::Key_Alt:
        return vk::kAlt;
    case Qt::Key_Escape:
        return vk::kEscape;
    case Qt::Key_Space:
        return vk::kSpace;
    case Qt::Key_Left:
        return vk::kLeft;
    case Qt::Key_Up:
        return vk::kUp;
    case Qt::Key_Right:
        return vk::kRight;
    case Qt::Key_Down:
        return vk::kDown;
    default:
        // A result of 0 means no virtual key the main window handles.
        return 0;
    }
}

} // namespace tc
