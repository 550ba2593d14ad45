#pragma once
#include "core/SpacingState.h"
#include "paste/SpacingRecorder.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tc {

class QuickHelpPanel;

// The spacing dialog of a bulk paste: shows the spacing keys, records new ones as the user
// presses them and takes the text-stripping choice, all straight into `spacing` (so recorded
// keys stay in force after a cancel). Accepted by "Paste", rejected by "Cancel" or closing.
class BulkForm : public QDialog {
    Q_OBJECT
public:
    BulkForm(const QString& title, SpacingState& spacing, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startRecording();
    bool recordKey(QEvent* event);

    SpacingState& spacing_;
    SpacingRecorder recorder_;
    bool recording_ = false;

    QLabel* intro_ = nullptr;
    QLabel* display_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* paste_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* strip_ = nullptr;
    QuickHelpPanel* help_ = nullptr;
    QWidget* keyCatcher_ = nullptr;  // receives the keys while recording, out of sight
    QWidget* focusHolder_ = nullptr; // keeps the focus off the controls after a click
};

} // namespace tc
