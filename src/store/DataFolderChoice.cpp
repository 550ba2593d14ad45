/*
 * Chooses the folder that holds the clip store. It takes the configured folder when it can hold
 * the store, otherwise the default under the application folder, and builds the text that explains
 * the switch.
 */
#include "store/DataFolderChoice.h"

#include "store/FileAccess.h"
#include "store/SettingsRecord.h"

#include <QDir>
#include <QFileInfo>

namespace tc {

bool canHoldStore(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    // A root ("/", or a drive's "C:/") is refused: the store would scatter its files there.
    if (entryExists(path))
        return isWritableFolder(path) && !QDir(QFileInfo(path).canonicalFilePath()).isRoot();
    // Walks up one level at a time to the nearest existing ancestor, stopping at a root. For
    // example, for /home/u/a/b with only /home/u present, it checks /home/u.
    QString parent = path;
    do
        parent = QFileInfo(parent).path();
    while (!entryExists(parent) && !QDir(parent).isRoot());
    return isWritableFolder(parent);
}

QString dataFolderInUse(const QString& appFolder, const SettingsRecord& settings)
{
    const QString chosen = dataFolderOf(appFolder, settings);
    return canHoldStore(chosen) ? chosen : defaultDataFolderOf(appFolder);
}

QString dataFolderFallbackText(const QString& refused, const QString& used)
{
    if (refused == used)
        return {};
    return QStringLiteral("The clip folder %1 cannot be used: it is not a folder this program may write in. Until "
                          "another one is chosen under Options, Clip Storage, the clips are kept in %2.")
        .arg(refused, used);
}

} // namespace tc
