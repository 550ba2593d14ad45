#pragma once
#include "core/HelpText.h"
#include "window/Options.h"

#include <QDialog>
#include <array>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tc {

struct App;
class QuickHelpPanel;

// " Options": every setting as a row of buttons or a box, each choice stored, saved and in
// effect the moment it is made (window/Options); the favourite programs are stored when
// the dialog closes, a new clip folder when "Apply" is pressed.
class OptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit OptionsForm(App& app, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row of the left half: its label with a dotted leader, then its buttons by index.
    void addRow(QGridLayout* grid, const QString& label, OptionRow row,
                std::initializer_list<std::pair<int, QString>> buttons, const HelpText& help);
    // A box of buttons, one value each (by index), laid out `columns` across.
    QGroupBox* optionBox(const QString& title, OptionRow row, std::initializer_list<std::pair<int, QString>> buttons,
                         int columns, const HelpText& help);
    QGroupBox* edgeBox();
    QGroupBox* storageBox();
    QGroupBox* programsBox();
    void bindButtons(OptionRow row, const QList<std::pair<int, QPushButton*>>& buttons);
    // Every widget of `area`, and the area itself, shows `help` under the pointer.
    void explainAll(QWidget* area, const HelpText& help);
    void selectFolder();
    void parkFocus();

    App& app_;
    QuickHelpPanel* help_ = nullptr;
    QWidget* focusHolder_ = nullptr;
    QLineEdit* folder_ = nullptr;
    std::array<QLineEdit*, 4> names_{};
    std::array<QLineEdit*, 4> types_{};
    bool closed_ = false;
};

} // namespace tc
