#include "core/StorePreparation.h"

#include "core/App.h"
#include "store/NameFiles.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

namespace tc {

QString currentOsCode()
{
    return QStringLiteral("LX");
}

void prepareStore(App& app, QSize screenTwips)
{
    app.osCode = currentOsCode();
    createFolder(app.folders.app);
    app.useSettings(loadSettings(app.folders.app, screenTwips));
    checkClipsMarker(app.folders.app);
    useDataFolderOfSettings(app);
}

void useDataFolderOfSettings(App& app)
{
    app.folders.data = dataFolderOf(app.folders.app, app.settings);
    createFolder(app.folders.data);
    app.folders.clipboard = clipboardFolderOf(app.folders.data);
    createFolder(app.folders.clipboard);
    migratePaletteFiles(app.folders.clipboard);
    migrateNameFiles(app.folders.data);
}

} // namespace tc
