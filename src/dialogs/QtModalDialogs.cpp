#include "dialogs/QtModalDialogs.h"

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

} // namespace tc
