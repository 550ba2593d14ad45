/*
 * Sets up the on-disk store at start-up, in a fixed order. The OS code comes first, then the
 * AppFolder, then the settings loaded from it, then the Clips.dat marker. Last comes the
 * DataFolder those settings name, with its ClipboardFolder and the file-form migrations.
 */
#include "core/StorePreparation.h"

#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "platform/UserNotice.h"
#include "store/DataFolderChoice.h"
#include "store/NameFiles.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

namespace tc {

QString currentOsCode()
{
    // This is a fixed code for this build; prepareStore copies it into app.folders.osCode.
    return QStringLiteral("LX");
}

void prepareStore(App& app, QSize screenTwips)
{
    app.folders.osCode = currentOsCode();
    createFolder(app.folders.app);
    // The settings must be in use before useDataFolderOfSettings, because that function reads
    // app.settings.
    app.useSettings(loadSettings(app.folders.app, screenTwips));
    checkClipsMarker(app.folders.app);
    useDataFolderOfSettings(app);
}

void useDataFolderOfSettings(App& app)
{
    app.folders.data = dataFolderInUse(app.folders.app, app.settings);
    // When the folder in use differs from the one the settings choose, a fallback was taken, and
    // the user is told.
    if (const QString chosen = dataFolderOf(app.folders.app, app.settings); app.folders.data != chosen)
        tellDataFolderFallback(app, chosen);
    createFolder(app.folders.data);
    app.folders.clipboard = clipboardFolderOf(app.folders.data);
    createFolder(app.folders.clipboard);
    // The ClipboardFolder must exist before its palette files are migrated.
    migratePaletteFiles(app.folders.clipboard);
    migrateLibraryNameFile(app.folders.data);
}

void tellDataFolderFallback(App& app, const QString& refused)
{
    // Without a notice sink, the fallback passes silently.
    if (!app.platform.notice)
        return;
    app.platform.notice->warn(applicationTitle(), dataFolderFallbackText(refused, app.folders.data));
}

} // namespace tc
