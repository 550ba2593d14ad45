#pragma once
#include "core/ModalDialogs.h"

#include <QDialog>

namespace tc {

// Tells the user that the clipboard column is now full.
class RemindForm : public QDialog {
    Q_OBJECT
public:
    explicit RemindForm(const QString& title, QWidget* parent = nullptr);
    ReminderChoice choice() const { return choice_; }

private:
    ReminderChoice choice_ = ReminderChoice::Ok;
};

} // namespace tc
