#pragma once
#include "core/HighlightChoice.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace tc {

// Names a library or group and picks how its name is shown. "OK" (or Enter released) writes
// the controls back to the choice; the close box leaves it as the caller filled it.
class HighlightsForm : public QDialog {
    Q_OBJECT
public:
    explicit HighlightsForm(HighlightChoice& choice, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();
    void parkFocus();

    HighlightChoice& choice_;
    QLineEdit* name_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QButtonGroup* colours_ = nullptr;
    QWidget* focusHolder_ = nullptr;
};

} // namespace tc
