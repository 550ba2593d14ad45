#pragma once
#include "core/SpacingState.h"
#include "paste/SpacingRecorder.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tc {

// The spacing dialog of a bulk paste: shows the spacing keys, records new ones as the user
// presses them and takes the text-stripping choice, all straight into `spacing` (so recorded
// keys stay in force after a cancel). Accepted by "Paste", rejected by "Cancel" or closing.
class BulkForm : public QDialog {
    Q_OBJECT
public:
    BulkForm(const QString& title, SpacingState& spacing, QWidget* parent = nullptr);

    struct QuickHelp; // a heading and a text for the help area

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QuickHelp& helpFor(QObject* control) const;
    void showHelpFor(QObject* control);
    void startRecording();
    bool recordKey(QEvent* event);

    SpacingState& spacing_;
    SpacingRecorder recorder_;
    bool recording_ = false;
    const QuickHelp* shownHelp_ = nullptr;

    QLabel* intro_ = nullptr;
    QLabel* display_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* paste_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* strip_ = nullptr;
    QWidget* helpArea_ = nullptr;
    QLabel* helpHeading_ = nullptr;
    QLabel* helpText_ = nullptr;
    QWidget* keyCatcher_ = nullptr;  // receives the keys while recording, out of sight
    QWidget* focusHolder_ = nullptr; // keeps the focus off the controls after a click
};

} // namespace tc
