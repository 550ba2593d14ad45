#pragma once
#include <QDialog>

class QLabel;

namespace tc {

struct App;

// The about window: the program's title and version, and the link to the upgrades page. Esc
// closes it without the main window also acting on the key; F1 does nothing here.
class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(App& app, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App& app_;
    QLabel* link_ = nullptr;
};

// Shows the about window at the main window's control panel until it closes.
void showAboutWindow(App& app);

} // namespace tc
