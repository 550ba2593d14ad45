#pragma once
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace tc {

// Calls `act` when `key` is pressed or released (as `type` says) in `window`, auto-repeats
// aside: a key that none of its controls takes reaches the window itself, where this filter
// watches. With `consume` the window's own handling never sees the key.
inline void watchKey(QWidget* window, QEvent::Type type, int key, bool consume, std::function<void()> act)
{
    class Filter : public QObject {
    public:
        Filter(QObject* parent, QEvent::Type type, int key, bool consume, std::function<void()> act)
            : QObject(parent), type_(type), key_(key), consume_(consume), act_(std::move(act))
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == type_) {
                auto* pressed = static_cast<QKeyEvent*>(event);
                if (pressed->key() == key_ && !pressed->isAutoRepeat()) {
                    act_();
                    if (consume_)
                        return true;
                }
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        QEvent::Type type_;
        int key_;
        bool consume_;
        std::function<void()> act_;
    };
    window->installEventFilter(new Filter(window, type, key, consume, std::move(act)));
}

// Opens the help window when F1 is released in `window`.
inline void openHelpOnF1(QWidget* window, std::function<void()> showHelp)
{
    if (showHelp)
        watchKey(window, QEvent::KeyRelease, Qt::Key_F1, true, std::move(showHelp));
}

// A dialog that closes when Esc goes down: the key's release then reaches the main window,
// which `swallowNextKey` tells to pass it over.
inline void swallowEscapeRelease(QWidget* dialog, std::function<void()> swallowNextKey)
{
    if (swallowNextKey)
        watchKey(dialog, QEvent::KeyPress, Qt::Key_Escape, false, std::move(swallowNextKey));
}

} // namespace tc
