#include "window/ClipStorage.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/StorePreparation.h"
#include "platform/FolderProbe.h"
#include "platform/Shell.h"
#include "platform/UserNotice.h"
#include "store/ByteFields.h"
#include "store/SettingsRecord.h"

#include <QDir>

namespace tc {
namespace {

constexpr quint64 kLeastBlocks = 3000;
constexpr qsizetype kDataFolderPathWidth = 256;

// The text's folder without a trailing slash, so that its parent is the text before the
// last slash whichever way the user typed it.
QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The settings keep the path in a field of fixed width, padded with spaces: a longer path, or
// one that ends in a space, would come back as another folder at the next start.
bool settingsCanKeep(const QString& folder)
{
    const QByteArray stored = withoutTrailingSlash(folder).toUtf8();
    return stored.size() <= kDataFolderPathWidth && !stored.endsWith(' ');
}

} // namespace

QString dataFolderBoxText(const SettingsRecord& settings)
{
    return QString::fromUtf8(rightTrimmed(settings.dataFolderPath));
}

DataFolderCheck checkDataFolder(const QString& folder, FolderProbe& probe)
{
    const QString path = withoutTrailingSlash(folder);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (!QDir::isAbsolutePath(path) || slash < 0 || path.size() == 1)
        return DataFolderCheck::NoFolder;
    // A folder that is there already is the one to ask: it may be a mount point, another file
    // system than its parent's.
    const QString parent = slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString asked = probe.exists(path) ? path : parent;
    if (!probe.isFolder(asked))
        return DataFolderCheck::NoFolder;
    const std::optional<DiskBlocks> blocks = probe.blocksOf(asked);
    if (!blocks || blocks->free < kLeastBlocks || blocks->total < kLeastBlocks)
        return DataFolderCheck::TooLittleSpace;
    if (probe.isFileSystemRoot(asked) || !probe.canCreateAndDelete(asked))
        return DataFolderCheck::UnsuitableMedia;
    return DataFolderCheck::Usable;
}

bool applyDataFolder(App& app, const QString& boxText)
{
    const bool isDefault = boxText == QLatin1String(kDefaultFolder);
    const QString folder = isDefault ? withTrailingSlash(app.folders.app) + QStringLiteral("Data") : boxText;
    const QString& title = applicationTitle();
    if (!isDefault && !settingsCanKeep(folder)) {
        app.platform.notice->message(
            title, QStringLiteral("The folder path is too long to be kept (at most %1 bytes, no space at its end) !")
                       .arg(kDataFolderPathWidth));
        return false;
    }
    switch (checkDataFolder(folder, *app.platform.disks)) {
    case DataFolderCheck::NoFolder:
        app.platform.shell->playAsteriskSound();
        app.platform.notice->message(title, QStringLiteral("The entered folder does not exist !"));
        return false;
    case DataFolderCheck::TooLittleSpace:
        app.platform.notice->message(title, QStringLiteral(" Insufficient disk space for data ! "));
        return false;
    case DataFolderCheck::UnsuitableMedia:
        app.platform.notice->message(title, QStringLiteral(" Unsuitable disk media ! "));
        return false;
    case DataFolderCheck::Usable:
        break;
    }
    app.settings.dataFolderPath = isDefault ? QByteArray(kDefaultFolder) : withoutTrailingSlash(folder).toUtf8();
    app.saveSettings();
    useDataFolderOfSettings(app);
    app.edit.emptyColumn(ColumnKind::Clipboard);
    app.edit.emptyColumn(ColumnKind::Palette);
    loadAllColumns(app);
    return true;
}

} // namespace tc
