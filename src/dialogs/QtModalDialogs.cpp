/*
 * Shows each modal window for real and turns its outcome into the value the caller gets.
 */
#include "dialogs/QtModalDialogs.h"

#include "dialogs/BulkForm.h"
#include "dialogs/EditClipForm.h"
#include "dialogs/FormFill.h"
#include "dialogs/OverwriteForm.h"
#include "dialogs/RemindForm.h"
#include "platform/WindowSystem.h"

#include <QMessageBox>

namespace tc {

ReminderChoice QtModalDialogs::remindColumnFull()
{
    RemindForm form(title_);
    form.exec();
    // The main window is brought up here, before the choice goes back to the caller.
    if (form.choice() == ReminderChoice::GoToMainWindow)
        showMainWindow_();
    return form.choice();
}

bool QtModalDialogs::chooseSpacing(SpacingState& spacing, bool topMost)
{
    BulkForm form(title_, spacing);
    // The caller asks for this while a column floats on top, so the dialog is not hidden beneath
    // it.
    form.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    return form.exec() == QDialog::Accepted;
}

bool QtModalDialogs::confirmDeleteLibrary(const QString& libraryName)
{
    const QString text = "Are you sure you want to delete the entire contents of " + QString('"') + libraryName
        + '"' + " ?";
    // Any answer but Yes, including closing the box, counts as No.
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

OnTopNoticeChoice QtModalDialogs::showOnTopNotice(int topTwips)
{
    FormFill form(title_);
    // The form must be shown first, otherwise frameGeometry lacks the frame and the form would not
    // sit flush with the right edge.
    form.show(); // its frame is known once it is shown
    const int screenWidth = windows_.screenSizePixels().width();
    // The top is converted from twips to pixels; for example, 1500 twips at 15 twips per pixel is
    // 100.
    form.move(screenWidth - form.frameGeometry().width(), topTwips / windows_.twipsPerPixelY());
    form.exec();
    return form.choice();
}

} // namespace tc
