#include "dialogs/QtModalDialogs.h"

#include "dialogs/BulkForm.h"
#include "dialogs/EditClipForm.h"
#include "dialogs/OverwriteForm.h"
#include "dialogs/RemindForm.h"

#include <QMessageBox>

namespace tc {

ReminderChoice QtModalDialogs::remindColumnFull()
{
    RemindForm form(title_);
    form.exec();
    if (form.choice() == ReminderChoice::GoToMainWindow)
        showMainWindow_();
    return form.choice();
}

bool QtModalDialogs::chooseSpacing(SpacingState& spacing)
{
    BulkForm form(title_, spacing);
    return form.exec() == QDialog::Accepted;
}

bool QtModalDialogs::confirmDeleteLibrary(const QString& libraryName)
{
    const QString text = "Are you sure you want to delete the entire contents of " + QString('"') + libraryName
        + '"' + " ?";
    return QMessageBox::question(nullptr, title_, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtModalDialogs::confirmOverwrite()
{
    OverwriteForm form;
    form.exec();
    return form.overwrite();
}

void QtModalDialogs::editClip(ClipEdit& edit)
{
    EditClipForm form(edit);
    form.exec();
}

} // namespace tc
