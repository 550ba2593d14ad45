#pragma once
#include "dialogs/ModalDialogs.h"

#include <QString>
#include <functional>

namespace tc {

// The modal windows shown for real, centred on the screen.
class QtModalDialogs final : public ModalDialogs {
public:
    // `showMainWindow` brings the main window up (from minimized or from the tray).
    QtModalDialogs(QString title, std::function<void()> showMainWindow)
        : title_(std::move(title)), showMainWindow_(std::move(showMainWindow))
    {
    }
    ReminderChoice remindColumnFull() override;
    bool chooseSpacing(SpacingState& spacing) override;
    bool confirmDeleteLibrary(const QString& libraryName) override;
    bool confirmOverwrite() override;
    void editClip(ClipEdit& edit) override;

private:
    QString title_;
    std::function<void()> showMainWindow_;
};

} // namespace tc
