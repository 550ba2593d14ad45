#pragma once
#include "actions/FaqText.h"

#include <QHash>
#include <QRect>
#include <QWidget>

class QLabel;

namespace tc {

struct App;

// Where the help window's parts stand, in pixels: laid out by hand, as the main window is, so
// that every button keeps its place whatever the fonts.
namespace faqlayout {
constexpr QSize kWindow{780, 420};
constexpr int kLeft = 12;
constexpr int kColumnWidth = 380;
constexpr int kLineHeight = 22;
constexpr int kFirstButtonTop = 306;
constexpr QRect kAnswerPanel{404, 10, 364, 400};
// Three rows of two buttons: the tour and the pictorial help, the forum and support mail, the
// web site.
constexpr QRect buttonRect(FaqButton button)
{
    const int i = int(button);
    return {kLeft + (i % 2) * 190, kFirstButtonTop + (i / 2) * 36, 180, 30};
}
} // namespace faqlayout

// The help window: questions on the left, whose answers show on the right as the pointer
// reaches them, and buttons to the help pages, the user forum, the web site and support mail.
// Not modal; Esc closes it.
class FAQForm : public QWidget {
    Q_OBJECT
public:
    explicit FAQForm(App& app, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The heading at `top`, its questions below it; returns the top of what comes next.
    int addQuestions(int top, const QString& heading, const QList<FaqQuestion>& questions);
    void addButton(FaqButton which);
    void explain(QWidget* item, const QString& answer);

    App& app_;
    QWidget* focusHolder_ = nullptr;
    QLabel* answer_ = nullptr;
    QHash<const QObject*, QString> answers_;
    const QObject* explained_ = nullptr; // the item whose answer shows
};

// Opens the help window, or brings the open one to the front, and switches quick help on. From
// within a modal dialog (the options, the highlights, the chooser) it opens above that dialog
// and closes with it, since a modal dialog takes the input of every other window.
void showHelpWindow(App& app);

} // namespace tc
