#pragma once
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace tc {

// Opens the help window when F1 is released in `window`: a key that none of its controls takes
// reaches the window itself, where this filter watches.
inline void openHelpOnF1(QWidget* window, std::function<void()> showHelp)
{
    class Filter : public QObject {
    public:
        Filter(QObject* parent, std::function<void()> showHelp) : QObject(parent), showHelp_(std::move(showHelp)) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyRelease) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() && showHelp_) {
                    showHelp_();
                    return true;
                }
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> showHelp_;
    };
    window->installEventFilter(new Filter(window, std::move(showHelp)));
}

} // namespace tc
