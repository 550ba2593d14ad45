#pragma once
#include "core/ModalDialogs.h"

#include <QDialog>

namespace tc {

// "On Top Mode": tells the user what a floating column is for and how to get the full window
// back. Light red, no window buttons; "Close" or "Don't show this again".
class FormFill : public QDialog {
    Q_OBJECT
public:
    explicit FormFill(const QString& title, QWidget* parent = nullptr);
    OnTopNoticeChoice choice() const { return choice_; }

private:
    OnTopNoticeChoice choice_ = OnTopNoticeChoice::Close;
};

} // namespace tc
