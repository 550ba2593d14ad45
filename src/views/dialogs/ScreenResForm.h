#pragma once
#include <QDialog>

namespace tc {

// Tells the user that the screen is too small for the main window; the program ends when
// it closes.
class ScreenResForm : public QDialog {
    Q_OBJECT
public:
    explicit ScreenResForm(const QString& title, QWidget* parent = nullptr);
};

} // namespace tc
