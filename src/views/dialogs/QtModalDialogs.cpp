/*
 * Shows the program's modal dialogs for ModalDialogs. Each method builds its form on the stack and
 * runs it with exec(). It then returns what the form recorded, or leaves the result in the state
 * object it was given. Forms that must sit at a given place are shown first so their frame size is
 * known. They are then moved, with twips from the caller turned into pixels by the WindowSystem's
 * twips-per-pixel ratios, before exec() blocks.
 */
#include "views/dialogs/QtModalDialogs.h"

#include "chooser/ChooserState.h"
#include "platform/WindowSystem.h"
#include "views/dialogs/BulkForm.h"
#include "views/dialogs/EditClipForm.h"
#include "views/dialogs/FormFill.h"
#include "views/dialogs/HighlightsForm.h"
#include "views/dialogs/LibForm.h"
#include "views/dialogs/OverwriteForm.h"
#include "views/dialogs/RemindForm.h"
#include "views/widgets/KeyWatch.h"
#include "views/widgets/PlainMessageBox.h"

namespace tc {

ReminderChoice QtModalDialogs::remindColumnFull()
{
    RemindForm form(title_);
    swallowEscapeRelease(&form, swallowNextKey_);
    form.exec();
    // GoToMainWindow also brings the main window up before the choice is returned.
    if (form.choice() == ReminderChoice::GoToMainWindow)
        showMainWindow_();
    return form.choice();
}

bool QtModalDialogs::chooseSpacing(SpacingState& spacing, bool topMost)
{
    BulkForm form(title_, spacing);
    // When topMost is true, the spacing dialog stays above other windows.
    form.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    return form.exec() == QDialog::Accepted;
}

bool QtModalDialogs::confirmDeleteLibrary(const QString& libraryName)
{
    // For example, libraryName Work gives: Are you sure you want to delete the entire contents of
    // "Work" ?
    const QString text = "Are you sure you want to delete the entire contents of " + QString('"') + libraryName
        + '"' + " ?";
    return execPlainMessageBox(QMessageBox::Question, title_, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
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
    form.show(); // its frame is known once it is shown
    const int screenWidth = windows_.screenSizePixels().width();
    // Right-aligned to the screen. On a 1024-pixel screen a 300-pixel frame starts at x 724, and
    // topTwips 1500 at 15 twips per pixel gives y 100.
    form.move(screenWidth - form.frameGeometry().width(), topTwips / windows_.twipsPerPixelY());
    form.exec();
    return form.choice();
}

void QtModalDialogs::chooseLibraryOrGroup(ChooserState& chooser)
{
    const int tppX = windows_.twipsPerPixelX();
    const int tppY = windows_.twipsPerPixelY();
    LibForm form(chooser, tppX, tppY);
    openHelpOnF1(&form, showHelp_);
    form.show(); // its frame is known once it is shown
    // Kept off the taskbar while it is open.
    windows_.setSkipTaskbar(WindowId(form.winId()), true);
    // A stored placement is in twips and gives the top-left corner; without one the chooser is
    // centred on the screen by its frame size.
    if (const std::optional<QPoint> corner = chooser.placement()) {
        form.move(corner->x() / tppX, corner->y() / tppY);
    } else {
        const QSize screen = windows_.screenSizePixels();
        form.move((screen.width() - form.frameGeometry().width()) / 2,
                  (screen.height() - form.frameGeometry().height()) / 2);
    }
    form.exec();
}

void QtModalDialogs::editHighlights(HighlightChoice& choice, QPoint topLeftTwips, int bottomLimitTwips)
{
    const int tppX = windows_.twipsPerPixelX();
    const int tppY = windows_.twipsPerPixelY();
    HighlightsForm form(choice);
    openHelpOnF1(&form, showHelp_);
    form.show();
    const int height = form.frameGeometry().height();
    // Lifted so its bottom stays above bottomLimitTwips. For example, top 3000 and limit 9000
    // twips at 15 per pixel give 200 and 600 pixels, and a 450-pixel frame gives min(200, 150) =
    // 150.
    const int top = std::min(topLeftTwips.y() / tppY, bottomLimitTwips / tppY - height);
    form.move(topLeftTwips.x() / tppX, top);
    form.exec();
}

void QtModalDialogs::editHighlightsAtCorner(HighlightChoice& choice, QPoint bottomRightTwips)
{
    HighlightsForm form(choice);
    openHelpOnF1(&form, showHelp_);
    form.show(); // framed first, so that its size is known
    const QSize size = form.frameGeometry().size();
    // Placed so the bottom-right corner of its frame meets the given point.
    form.move(bottomRightTwips.x() / windows_.twipsPerPixelX() - size.width(),
              bottomRightTwips.y() / windows_.twipsPerPixelY() - size.height());
    form.exec();
}

} // namespace tc
