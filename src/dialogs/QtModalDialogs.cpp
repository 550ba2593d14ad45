#include "dialogs/QtModalDialogs.h"

#include "dialogs/BulkForm.h"
#include "dialogs/RemindForm.h"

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

} // namespace tc
