#include "store/DataFolderChoice.h"

#include "store/SettingsRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {
namespace {

// Anything by that name, a link that leads nowhere included.
bool exists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isWritableFolder(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(name.constData(), W_OK | X_OK) == 0;
}

} // namespace

bool canHoldStore(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    if (exists(path))
        return isWritableFolder(path) && QFileInfo(path).canonicalFilePath() != QLatin1String("/");
    QString parent = path;
    do
        parent = QFileInfo(parent).path();
    while (!exists(parent) && parent != QLatin1String("/"));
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
