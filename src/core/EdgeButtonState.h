#pragma once
#include <QRect>
#include <optional>

namespace tc {

// The "Clipboard" button that pops up where the pointer touches a chosen edge of the screen.
struct EdgeButtonState {
    // The pointer is watched for an edge touch. A touch pauses the watch until the next
    // one-second tick finds another program in front, so that a pointer resting on the edge
    // does not bring the button back every 100 ms.
    bool watching = true;
    // The button's rectangle on the screen, in twips, while it is shown.
    std::optional<QRect> shownAt;
};

} // namespace tc
