/*
 * Builds the search panel at fixed twip positions, hidden at first, and ties the text box and
 * Cancel to the app's search actions. render mirrors SearchState: it shows or hides the panel,
 * emits hidden on going from shown to hidden, and carries out the one-shot requests to clear,
 * select or focus the text. findNext hands the box's text to the TextSearch member, and the event
 * filter passes the box's key releases to the window.
 */
#include "views/mainwindow/SearchPanel.h"

#include "core/EditState.h"
#include "views/widgets/PlainLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tc {

SearchPanel::SearchPanel(QWidget* window, App& app, const std::function<QRect(const QRect&)>& rect)
    : QFrame(window), app_(app), search_(app)
{
    setObjectName(QStringLiteral("FinderFrame"));
    setGeometry(rect({8256, 36, 3650, 1596}));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto addLabel = [&](const QString& text, const QRect& twips) {
        auto* label = new PlainLabel(text, this);
        label->setGeometry(rect(twips));
    };
    addLabel(QStringLiteral("Find what:"), {120, 180, 3312, 270});
    addLabel(QStringLiteral("To find and find next:"), {120, 900, 2040, 250});
    addLabel(QStringLiteral("Press ENTER"), {120, 1150, 2040, 250});
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FinderText"));
    text_->setGeometry(rect({120, 480, 3312, 300}));
    text_->installEventFilter(this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelFindBtn"));
    cancel_->setGeometry(rect({2220, 900, 1212, 492}));
    // With no focus of its own, Cancel leaves the keyboard focus where it was when clicked.
    cancel_->setFocusPolicy(Qt::NoFocus);
    connect(text_, &QLineEdit::textChanged, this, [this] { searchTextChanged(app_); });
    connect(cancel_, &QPushButton::clicked, this, [this] { closeSearch(app_); });
    hide();
}

void SearchPanel::render(SearchState& state)
{
    const bool wasShown = isVisible();
    setVisible(state.open);
    if (wasShown && !state.open)
        emit hidden();
    // Clearing comes before selecting, so when both are asked for, the selection covers the
    // emptied box.
    if (state.emptyText)
        text_->clear();
    if (state.selectText)
        text_->selectAll();
    // Focus is given only while open; raise puts the panel above the siblings it overlaps.
    if (state.focusText && state.open) {
        raise();
        text_->setFocus();
    }
    // The requests are reset once carried out, so the next render does not clear, select or focus
    // again.
    state.emptyText = state.selectText = state.focusText = false;
}

void SearchPanel::findNext()
{
    search_.findNext(text_->text());
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The whole text is selected once the box has placed its cursor for the click.
    if (watched == text_ && event->type() == QEvent::MouseButtonRelease)
        searchTextClicked(app_);
    // The window acts on key releases (Enter searches, Esc closes); the box keeps some, Enter's.
    if (watched == text_ && event->type() == QEvent::KeyRelease) {
        // The release goes to the top-level window and is consumed, so the box never handles key
        // releases itself; mouse releases fall through to the box after searchTextClicked.
        QCoreApplication::sendEvent(window(), event);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace tc
