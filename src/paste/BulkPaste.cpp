/*
 * Pastes the clips of a column one after another, typing the spacing keys after each. The capture
 * is paused and form-fill mode forced off for the duration, and both are put back at the end. The
 * two drop entry points differ only in whether the spacing dialog comes first, and that dialog's
 * result is saved to Bulk.dat.
 */
#include "paste/BulkPaste.h"

#include "core/App.h"
#include "core/CaptureState.h"
#include "core/ModalDialogs.h"
#include "core/OnTopState.h"
#include "core/PasteState.h"
#include "paste/BulkFile.h"
#include "paste/KeyNotation.h"
#include "paste/RestoreAndPaste.h"
#include "platform/KeySender.h"

#include <QCoreApplication>
#include <QFile>

namespace tc {

void bulkPaste(App& app, const QStringList& clipFiles)
{
    // The pause lasts for the whole function, so the pastes are not captured as new clips.
    CapturePause pause(app.capture);
    // Form-fill mode is saved here and restored after the loop.
    const qint16 formFillMode = app.paste.formFillMode;
    app.paste.formFillMode = 0;
    app.paste.flags.pasteNow = true;
    app.paste.flags.plainTextPaste = app.paste.spacing.strip == 1;
    // The keys are parsed once here, not once per clip.
    const KeyStrokes spacingKeys = parseKeyNotation(QString::fromUtf8(app.paste.spacing.keys));

    for (const QString& clipFile : clipFiles) {
        if (!QFile::exists(clipFile))
            continue;
        restoreAndPaste(app, clipFile);
        // Typed into whatever is in front, even when the target could not be brought up.
        if (!spacingKeys.isEmpty())
            app.platform.keys->send(spacingKeys, false);
        // Pending events run between clips, so each paste is handled before the next one starts.
        QCoreApplication::processEvents();
    }

    app.paste.flags.plainTextPaste = false;
    app.paste.formFillMode = formFillMode;
}

void dropUsingLastSpacing(App& app, const QStringList& clipFiles)
{
    bulkPaste(app, clipFiles);
}

void dropChoosingSpacing(App& app, const QStringList& clipFiles)
{
    // The dialog is asked to stay on top while a column floats (onTop.column is not 0).
    const bool chosen = app.dialogs->chooseSpacing(app.paste.spacing, app.onTop.column != 0);
    // The spacing is saved whether the dialog was accepted or cancelled.
    if (!saveBulkFile(app.folders.app, app.paste.spacing))
        app.warnNotWritten(bulkFilePath(app.folders.app));
    if (chosen)
        bulkPaste(app, clipFiles);
}

} // namespace tc
