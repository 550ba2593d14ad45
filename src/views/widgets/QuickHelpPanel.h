#pragma once
#include "core/HelpText.h"

#include <QFrame>
#include <QHash>
#include <functional>

class QLabel;

namespace tc {

// A quick-help panel: a bold title above a text that explain the control under the pointer.
// A window either hands it the help to show (the main window, whose help follows its state),
// or gives it a table of its controls and their help, and the panel follows the pointer by
// itself. Help that is shown already is not drawn again, so controls that share one entry
// count as one while the pointer moves between them.
class QuickHelpPanel : public QFrame {
public:
    // Laid out: the title above the text, which keeps room for `textLines` lines.
    QuickHelpPanel(QWidget* parent, int textLines);
    // For a window laid out by hand: the title and the text at fixed places (pixels).
    QuickHelpPanel(QWidget* parent, const QRect& title, const QRect& text);

    QLabel* title() const { return title_; }
    QLabel* text() const { return text_; }

    void showHelp(const QString& title, const QString& text);
    void showHelp(const HelpText& help);

    // Pointing at `control` shows `help`, an entry of a table that outlives the panel. Given
    // the panel itself, its labels show the help too.
    void explain(QWidget* control, const HelpText& help);
    // For help that depends on the window's state: asked each time the pointer arrives.
    void explain(QWidget* control, std::function<const HelpText&()> help);
    // Shows the help of a control given to `explain`, as if the pointer had just reached it.
    void showHelpOf(QObject* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QuickHelpPanel(QWidget* parent);

    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    const HelpText* shown_ = nullptr; // what the labels show, when it came from a table
    QHash<const QObject*, std::function<const HelpText&()>> helpOf_;
};

} // namespace tc
