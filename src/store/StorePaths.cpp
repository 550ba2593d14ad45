/*
 * Builds each store folder and clip file path by adding fixed names and decimal numbers to a data,
 * clipboard or library folder, which first gets a trailing '/'.
 */
#include "store/StorePaths.h"

namespace tc {

// Adds '/' only when it is missing, so "/x/Data" and "/x/Data/" both give "/x/Data/".
QString withTrailingSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString clipboardFolderOf(const QString& dataFolder)
{
    return withTrailingSlash(dataFolder) + QStringLiteral("Clips/");
}

QString libraryFolderOf(const QString& dataFolder, int library)
{
    return withTrailingSlash(dataFolder) + QStringLiteral("Lib%1/").arg(library);
}

ClipPaths clipboardClipPaths(const QString& clipboardFolder, int slot)
{
    const QString stem = withTrailingSlash(clipboardFolder) + QStringLiteral("Clip%1").arg(slot);
    return {stem + QStringLiteral(".img"), stem + QStringLiteral(".tmb")};
}

ClipPaths paletteClipPaths(const QString& clipboardFolder, int palette, int slot)
{
    // Palette first, then slot: palette 4 and slot 12 give 4Pal12.img and 4Pal12.tmb.
    const QString stem = withTrailingSlash(clipboardFolder) + QStringLiteral("%1Pal%2").arg(palette).arg(slot);
    return {stem + QStringLiteral(".img"), stem + QStringLiteral(".tmb")};
}

QString groupThumbName(int group, int slot)
{
    return QStringLiteral("Thumb%1.%2").arg(group).arg(slot);
}

ClipPaths groupClipPaths(const QString& libraryFolder, int group, int slot)
{
    const QString folder = withTrailingSlash(libraryFolder);
    return {folder + QStringLiteral("Group%1.%2").arg(group).arg(slot), folder + groupThumbName(group, slot)};
}

} // namespace tc
