#pragma once
#include "core/ModalDialogs.h"

#include <QString>
#include <functional>

namespace tc {

class WindowSystem;

// The modal windows shown for real, centred on the screen.
class QtModalDialogs final : public ModalDialogs {
public:
    // `showMainWindow` brings the main window up (from minimized or from the tray); `windows`
    // places the notices that stand beside it.
    QtModalDialogs(QString title, std::function<void()> showMainWindow, WindowSystem& windows)
        : title_(std::move(title)), showMainWindow_(std::move(showMainWindow)), windows_(windows)
    {
    }
    ReminderChoice remindColumnFull() override;
    bool chooseSpacing(SpacingState& spacing, bool topMost) override;
    bool confirmDeleteLibrary(const QString& libraryName) override;
    bool confirmOverwrite() override;
    void editClip(ClipEdit& edit) override;
    OnTopNoticeChoice showOnTopNotice(int topTwips) override;
    void chooseLibraryOrGroup(ChooserState& chooser) override;
    void editHighlights(HighlightChoice& choice, QPoint topLeftTwips, int bottomLimitTwips) override;
    void editHighlightsAtCorner(HighlightChoice& choice, QPoint bottomRightTwips) override;
    // What F1 in the chooser and the highlights dialog opens: the help window.
    void setShowHelp(std::function<void()> showHelp) { showHelp_ = std::move(showHelp); }
    // What Esc, closing the reminder, tells the main window: to pass its release over.
    void setSwallowNextKey(std::function<void()> swallowNextKey) { swallowNextKey_ = std::move(swallowNextKey); }

private:
    QString title_;
    std::function<void()> showMainWindow_;
    std::function<void()> showHelp_;
    std::function<void()> swallowNextKey_;
    WindowSystem& windows_;
};

} // namespace tc
