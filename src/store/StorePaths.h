#pragma once
#include <QString>

namespace tc {

// Names of the store's folders and files. Every folder path ends with '/'.

struct ClipPaths {
    QString clipFile;  // everything needed to put the clip back on the clipboard
    QString thumbFile; // its name, highlight colour and preview body
};

constexpr int kSlotsPerColumn = 30;
constexpr int kLibraries = 100;
constexpr int kGroupsPerLibrary = 100;
constexpr int kPalette4 = 4; // the digit in front of "Pal" for palette 4

QString withTrailingSlash(const QString& folder);
QString clipboardFolderOf(const QString& dataFolder);              // DataFolder + "Clips/"
QString libraryFolderOf(const QString& dataFolder, int library);    // DataFolder + "Lib<L>/"

ClipPaths clipboardClipPaths(const QString& clipboardFolder, int slot);             // Clip<n>.img / .tmb
ClipPaths paletteClipPaths(const QString& clipboardFolder, int palette, int slot);  // <p>Pal<n>.img / .tmb, p = 0..2 or 4
ClipPaths groupClipPaths(const QString& libraryFolder, int group, int slot);        // Group<g>.<n> / Thumb<g>.<n>
QString groupThumbName(int group, int slot);                                        // Thumb<g>.<n>

} // namespace tc
