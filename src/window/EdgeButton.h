#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace tc {

class WindowSystem;
struct EdgeButtonState;
struct SettingsRecord;

constexpr QSize kEdgeButtonSize{1056, 336};   // twips
constexpr int kEdgeTopBottomCornerTwips = 1600; // no button this near the ends of the top and bottom edges
constexpr int kEdgeLeftRightCornerTwips = 800;  // nor this near the ends of the left and right edges
constexpr int kEdgeButtonMarginTwips = 100;     // the pointer may stray this far off the button

// Where the button goes for a pointer (pixels) on a screen (pixels), in screen twips; nothing
// when the pointer touches no edge that the settings switch on, or touches one in a corner.
std::optional<QRect> edgeButtonPlace(const SettingsRecord& settings, QPoint pointer, QSize screen, int twipsPerPixelX,
                                     int twipsPerPixelY);
// True when the settings switch on the button at any edge of the screen.
bool anyEdgeSwitchedOn(const SettingsRecord& settings);
// True when the pointer (pixels) lies on the outermost row or column of the screen.
bool isOnScreenEdge(QPoint pointer, QSize screen);

// The 100 ms watch: a pointer on an edge pauses the watch and shows the button where the
// settings allow it.
void edgeWatchTick(EdgeButtonState& edge, WindowSystem& windows, const SettingsRecord& settings);
// The 100 ms check while the button is shown: it goes once the pointer leaves it by more than
// the margin.
void edgeButtonOffTick(EdgeButtonState& edge, WindowSystem& windows);
// The one-second tick's part: the watch runs only while another program is in front or the
// main window is minimized.
void switchEdgeWatch(EdgeButtonState& edge, WindowSystem& windows, bool mainWindowMinimized);
// The button was clicked: it goes away (the view brings the main window to the front).
void edgeButtonClicked(EdgeButtonState& edge);

} // namespace tc
