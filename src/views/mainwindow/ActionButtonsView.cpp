/*
 * Owns one small, hidden push button for each ActionButton, parented to the window and kept in
 * buttons_ by enum value. render shows only the button the preview names, placed through the rect_
 * mapping. The event filter turns a mouse release on any of them into released().
 */
#include "views/mainwindow/ActionButtonsView.h"

#include <QEvent>
#include <QPushButton>

namespace tc {
namespace {

// Dynamic property that tags each button with its ActionButton value, read back by the event
// filter.
constexpr char kActionProperty[] = "tcAction";
constexpr int kCaptionPointSize = 7; // the captions fit the small buttons

struct Caption {
    ActionButton which;
    const char* text;
};
constexpr Caption kCaptions[] = {
    {ActionButton::Dial, "Dial"}, {ActionButton::GoTo, "Go to"}, {ActionButton::Email, "Email"},
    {ActionButton::Run, "Run"},   {ActionButton::Open, "Open"},  {ActionButton::Strip, "Strip"},
};

} // namespace

ActionButtonsView::ActionButtonsView(QWidget* window, const std::function<QRect(const QRect&)>& rect)
    : QObject(window), rect_(rect)
{
    for (const Caption& c : kCaptions) {
        auto* button = new QPushButton(QString::fromLatin1(c.text), window);
        // NoFocus, so clicking a button leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        QFont small = button->font();
        small.setPointSize(kCaptionPointSize);
        button->setFont(small);
        button->setProperty(kActionProperty, int(c.which));
        button->installEventFilter(this);
        button->hide();
        buttons_[size_t(c.which)] = button;
    }
}

void ActionButtonsView::render(const PreviewView& view)
{
    for (const Caption& c : kCaptions) {
        QPushButton* button = buttons_[size_t(c.which)];
        // At most one button is shown, the one equal to view.button; a value matching none of the
        // six hides them all.
        const bool shown = view.button == c.which;
        if (shown) {
            // rect_ turns view.buttonRect into the geometry set here; raise keeps the button above
            // sibling widgets.
            button->setGeometry(rect_(view.buttonRect));
            button->raise();
        }
        button->setVisible(shown);
    }
}

bool ActionButtonsView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        emit released(ActionButton(watched->property(kActionProperty).toInt()));
    // The release still goes on to the button, so its own handling runs as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace tc
