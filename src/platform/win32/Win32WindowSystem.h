#pragma once
#include "platform/WindowSystem.h"

namespace tc {

// Twips per pixel at `dpi` dots per inch (1440 twips to the inch); 96 DPI's 15 when the
// desktop reports none.
int twipsPerPixel(int dpi);

// The windows of the Windows desktop; window ids are window handles. The foreground is
// followed with a window event hook, so that a wait for a window to come to the front ends as
// soon as it does.
class Win32WindowSystem final : public WindowSystem {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    WindowId findWindowByCaption(const QString& caption, WindowId except) override;
    WindowId foregroundWindow() override;
    bool isOwnWindow(WindowId window) override;
    bool restoreAndActivate(WindowId window) override;
    void setSkipTaskbar(WindowId window, bool skip) override;
    void setTopMost(WindowId window, bool topMost) override;
    QSize screenSizePixels() override;
    int twipsPerPixelX() override;
    int twipsPerPixelY() override;
    QPoint pointerPosition() override;
    void setPointerPosition(QPoint pixels) override;
    Qt::KeyboardModifiers keyboardModifiers() override;

private:
    void* foregroundHook_ = nullptr;
};

} // namespace tc
