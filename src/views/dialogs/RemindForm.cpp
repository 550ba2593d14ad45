/*
 * Builds the always-on-top reminder that the clipboard column is full, with three buttons handed
 * choice_. That choice starts as Ok, and GoToMainWindow makes the caller raise the main window.
 */
#include "views/dialogs/RemindForm.h"

#include "views/widgets/CentredLabel.h"
#include "views/widgets/ChoiceButtons.h"

#include <QVBoxLayout>

namespace tc {

RemindForm::RemindForm(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops its close and
    // other buttons, so the reminder is answered through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centredLabel(QStringLiteral("The multi-cliboard is now full."), this));
    layout->addLayout(choiceButtons<ReminderChoice>(this,
        {{QStringLiteral("Go to Zarn"), ReminderChoice::GoToMainWindow},
         {QStringLiteral("OK"), ReminderChoice::Ok},
         {QStringLiteral("Turn off this reminder"), ReminderChoice::TurnOffReminder}},
        choice_));
    setFixedSize(sizeHint());
}

} // namespace tc
