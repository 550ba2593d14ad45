#pragma once
#include "core/EdgeButtonState.h"

namespace tc {

// The main window's frame as the other windows place themselves by it. Owned by the main
// window (views/mainwindow measures it, window/ runs the edge button).
struct WindowFrame {
    int captionHeight = 0; // twips
    EdgeButtonState edgeButton;
};

} // namespace tc
