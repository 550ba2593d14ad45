/*
 * Shows a small button at a screen edge when the pointer touches an edge the settings switch on,
 * and removes it when the pointer strays. switchEdgeWatch sets the watching flag on the one-second
 * tick. edgeWatchTick, every 100 ms, clears that flag on an edge touch and stores the place
 * edgeButtonPlace gives in shownAt. edgeButtonOffTick then clears shownAt once the pointer is more
 * than the margin away. The window system reports positions in pixels, and each is scaled to twips
 * before any placement or distance is compared.
 */
#include "window/EdgeButton.h"

#include "core/EdgeButtonState.h"
#include "platform/WindowSystem.h"
#include "store/SettingsRecord.h"

#include <algorithm>

namespace tc {
namespace {

// More than `corner` twips from both ends of an edge `length` twips long.
bool clearOfCorners(int along, int length, int corner)
{
    // Both distances must exceed corner: on an edge 19200 twips long with corner 1600, positions
    // 1601 to 17599 qualify.
    return along > corner && length - along > corner;
}

} // namespace

bool anyEdgeSwitchedOn(const SettingsRecord& settings)
{
    // Only the value 1 counts as switched on.
    return settings.edgeTop == 1 || settings.edgeBottom == 1 || settings.edgeLeft == 1 || settings.edgeRight == 1;
}

bool isOnScreenEdge(QPoint pointer, QSize screen)
{
    // Only the outermost pixel counts: on a screen 1920 pixels wide, the right edge is x 1919.
    return pointer.y() == 0 || pointer.y() == screen.height() - 1 || pointer.x() == 0
        || pointer.x() == screen.width() - 1;
}

std::optional<QRect> edgeButtonPlace(const SettingsRecord& settings, QPoint pointer, QSize screen, int twipsPerPixelX,
                                     int twipsPerPixelY)
{
    // Pixels scale to twips per axis: at 15 twips per pixel, x 100 becomes 1500.
    const int x = pointer.x() * twipsPerPixelX;
    const int y = pointer.y() * twipsPerPixelY;
    const int width = screen.width() * twipsPerPixelX;
    const int height = screen.height() * twipsPerPixelY;
    const int w = kEdgeButtonSize.width();
    const int h = kEdgeButtonSize.height();
    // The top and bottom edges test x against the larger corner, and the left and right edges test
    // y against the smaller one.
    const bool acrossClear = clearOfCorners(x, width, kEdgeTopBottomCornerTwips);
    const bool downClear = clearOfCorners(y, height, kEdgeLeftRightCornerTwips);

    QPoint topLeft;
    // Edges are tried top, bottom, left, right. The button centres on the pointer along the edge
    // and sits flush against it.
    if (pointer.y() == 0 && settings.edgeTop == 1 && acrossClear)
        topLeft = {x - w / 2, 0};
    else if (pointer.y() == screen.height() - 1 && settings.edgeBottom == 1 && acrossClear)
        topLeft = {x - w / 2, height - h};
    else if (pointer.x() == 0 && settings.edgeLeft == 1 && downClear)
        topLeft = {0, y - h / 2};
    else if (pointer.x() == screen.width() - 1 && settings.edgeRight == 1 && downClear)
        topLeft = {width - w, y - h / 2};
    else
        return std::nullopt;
    // Clamping keeps a centred button from running past an end; max(0, …) keeps the range valid
    // when the screen is narrower than the button.
    topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, width - w)));
    topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, height - h)));
    return QRect(topLeft, kEdgeButtonSize);
}

void edgeWatchTick(EdgeButtonState& edge, WindowSystem& windows, const SettingsRecord& settings)
{
    // The pointer is asked for ten times a second: not while paused, nor with no edge switched on.
    if (!edge.watching || !anyEdgeSwitchedOn(settings))
        return;
    const QPoint pointer = windows.pointerPosition();
    const QSize screen = windows.screenSizePixels();
    if (!isOnScreenEdge(pointer, screen))
        return;
    // The watch pauses on any edge touch, even when no place is found, until switchEdgeWatch sets
    // it again.
    edge.watching = false;
    if (auto place = edgeButtonPlace(settings, pointer, screen, windows.twipsPerPixelX(), windows.twipsPerPixelY()))
        edge.shownAt = place;
}

void edgeButtonOffTick(EdgeButtonState& edge, WindowSystem& windows)
{
    if (!edge.shownAt)
        return;
    const QPoint pixels = windows.pointerPosition();
    // The pointer is scaled to twips so it can be compared with the stored rectangle.
    const QPoint pointer(pixels.x() * windows.twipsPerPixelX(), pixels.y() * windows.twipsPerPixelY());
    const QRect& b = *edge.shownAt;
    const int m = kEdgeButtonMarginTwips;
    // Edges as the button's Left + Width and Top + Height, not QRect's inclusive right().
    const bool outside = pointer.y() < b.y() - m || pointer.y() > b.y() + b.height() + m || pointer.x() < b.x() - m
        || pointer.x() > b.x() + b.width() + m;
    if (outside)
        edge.shownAt.reset();
}

void switchEdgeWatch(EdgeButtonState& edge, WindowSystem& windows, bool mainWindowMinimized)
{
    // The watch runs while the main window is minimized or while a window not its own is in front.
    edge.watching = mainWindowMinimized || !windows.isOwnWindow(windows.foregroundWindow());
}

void edgeButtonClicked(EdgeButtonState& edge)
{
    // Clearing shownAt removes the button; the watching flag is left as it was.
    edge.shownAt.reset();
}

} // namespace tc
