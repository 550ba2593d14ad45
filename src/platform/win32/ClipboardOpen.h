#pragma once
#include <windows.h>

namespace tc {

// Opens the clipboard for `owner`, trying again for a moment while another program holds it
// (each program may have it open only briefly, but many do). False when it stayed taken.
bool openClipboardRetrying(HWND owner);

} // namespace tc
