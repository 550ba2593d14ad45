#include "paste/BulkPaste.h"

#include "core/App.h"
#include "core/ModalDialogs.h"
#include "paste/BulkFile.h"
#include "paste/KeyNotation.h"
#include "paste/RestoreAndPaste.h"
#include "platform/KeySender.h"

#include <QCoreApplication>
#include <QFile>

namespace tc {

void bulkPaste(App& app, const QStringList& clipFiles)
{
    CapturePause pause(app);
    const qint16 formFillMode = app.formFillMode;
    app.formFillMode = 0;
    app.paste.pasteNow = true;
    app.paste.plainTextPaste = app.spacing.strip == 1;
    const KeyStrokes spacingKeys = parseKeyNotation(QString::fromUtf8(app.spacing.keys));

    for (const QString& clipFile : clipFiles) {
        if (!QFile::exists(clipFile))
            continue;
        restoreAndPaste(app, clipFile);
        // Typed into whatever is in front, even when the target could not be brought up.
        if (!spacingKeys.isEmpty())
            app.platform.keys->send(spacingKeys, false);
        QCoreApplication::processEvents();
    }

    app.paste.plainTextPaste = false;
    app.formFillMode = formFillMode;
}

void dropUsingLastSpacing(App& app, const QStringList& clipFiles)
{
    bulkPaste(app, clipFiles);
}

void dropChoosingSpacing(App& app, const QStringList& clipFiles)
{
    const bool chosen = app.dialogs->chooseSpacing(app.spacing, app.onTopColumn != 0);
    if (!saveBulkFile(app.folders.app, app.spacing))
        app.warnNotWritten(bulkFilePath(app.folders.app));
    if (chosen)
        bulkPaste(app, clipFiles);
}

} // namespace tc
