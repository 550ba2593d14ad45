#pragma once
#include "window/Search.h"

#include <QFrame>
#include <functional>

class QLineEdit;
class QPushButton;

namespace tc {

struct App;
struct SearchState;

// The search panel over the quick help: "Find what:", the text box, "Press ENTER" and
// "Cancel". It runs the searches that Enter asks for.
class SearchPanel : public QFrame {
    Q_OBJECT
public:
    // `rect` converts a rectangle in twips to pixels of the window.
    SearchPanel(QWidget* window, App& app, const std::function<QRect(const QRect&)>& rect);

    // Shows the panel as the search state says and does what it asks of the text box.
    void render(SearchState& state);
    // Searches for the text of the box from where the last search stopped.
    void findNext();

signals:
    // The panel was hidden: the keyboard focus goes back to the window.
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App& app_;
    TextSearch search_;
    QLineEdit* text_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace tc
