#pragma once
#include <QList>
#include <QString>

namespace tc {

// Which group view a selection belongs to: the right-hand group column or the centre column
// (the palette column in two-groups mode).
enum class Which { Right, Centre };

// LastLib.dat / LastLib2.dat in the DataFolder: the library of each group view, 0..99.
// Converts the old 4-byte form, creates a missing file (LastLib2.dat as a copy of
// LastLib.dat), and corrects an out-of-range value to 0 in the file too.
qint16 readLibrarySelection(const QString& dataFolder, Which which);
// LastGroup.dat / LastGroup2.dat in a library folder: the group of each view, 0..99.
// An out-of-range value is taken as 0.
qint16 readGroupSelection(const QString& libraryFolder, Which which);

QString librarySelectionPath(const QString& dataFolder, Which which);
QString groupSelectionPath(const QString& libraryFolder, Which which);
// The value a read of a selection file gives (0 when it is missing, holds no whole value or
// one out of range), without converting, correcting or creating the file.
qint16 peekSelection(const QString& path);
// Writes the 2-byte value at offset 0 of a selection file and cuts the file to those 2 bytes
// (a file still in the old 4-byte form would otherwise keep its old value at offset 2).
void writeSelection(const QString& path, qint16 value);

// AppFolder/Clips.dat: a 2-byte file holding 2, created when missing.
void checkClipsMarker(const QString& appFolder);

struct FileRename {
    QString from; // names in the folder
    QString to;
};
// The renames of old palette files in the ClipboardFolder, in their order: Key*.* to 1Pal*,
// then Pal*.* to 0Pal*. A name that is taken already keeps the old file where it is.
QList<FileRename> paletteFileRenames(const QString& clipboardFolder);
void migratePaletteFiles(const QString& clipboardFolder);

} // namespace tc
