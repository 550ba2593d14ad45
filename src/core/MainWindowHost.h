#pragma once
#include <QPoint>
#include <optional>

namespace tc {

// What the one-second tick needs of the main window.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // The window's top-left corner in twips while it is in its normal state; nothing while
    // it is minimized or hidden (the window cannot be maximized).
    virtual std::optional<QPoint> normalPositionTwips() = 0;
    // Ends the program.
    virtual void endProgram() = 0;
};

} // namespace tc
