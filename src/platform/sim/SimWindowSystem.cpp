/*
 * Keeps simulated windows in a hash under ids counted up from 0x1000, so 0 stays free to mean no
 * window.
 */
#include "platform/sim/SimWindowSystem.h"

namespace tc {

WindowId SimWindowSystem::addWindow(const QString& caption, bool own)
{
    const WindowId id = nextId_++;
    Window window;
    window.caption = caption;
    window.own = own;
    windows_.insert(id, window);
    return id;
}

WindowId SimWindowSystem::findWindowByCaption(const QString& caption, WindowId except)
{
    for (auto it = windows_.cbegin(); it != windows_.cend(); ++it) {
        if (it->caption == caption && it.key() != except)
            return it.key();
    }
    return 0;
}

bool SimWindowSystem::restoreAndActivate(WindowId window)
{
    // Logged before the existence check, so activations() also lists unknown and refused windows.
    activations_.append(window);
    if (!windows_.contains(window))
        return false;
    windows_[window].minimized = false;
    // A refused activation still restores the window but leaves the foreground unchanged.
    if (refuseActivation_)
        return false;
    foreground_ = window;
    return true;
}

void SimWindowSystem::setTopMost(WindowId window, bool topMost)
{
    if (windows_.contains(window))
        windows_[window].topMost = topMost;
}

void SimWindowSystem::setSkipTaskbar(WindowId window, bool skip)
{
    if (windows_.contains(window))
        windows_[window].skipTaskbar = skip;
}

Qt::KeyboardModifiers SimWindowSystem::keyboardModifiers()
{
    ++modifierQueries_;
    // Example: holdModifiers(Alt, 2) after 3 queries sets releaseAfter_ to 5; queries 4 and 5 see
    // Alt, the sixth sees none.
    if (releaseAfter_ >= 0 && modifierQueries_ > releaseAfter_)
        modifiers_ = Qt::NoModifier;
    return modifiers_;
}

} // namespace tc
