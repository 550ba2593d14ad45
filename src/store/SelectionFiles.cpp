#include "store/SelectionFiles.h"

#include "store/ByteFields.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <optional>

namespace tc {

namespace {

constexpr qint64 kSelectionSize = 2;
constexpr qint64 kOldSelectionSize = 4; // the value sits at offset 2
constexpr qint16 kClipsMarkerValue = 2;

bool isValidNumber(qint16 value)
{
    return value >= 0 && value <= 99;
}

void writeValue(QFile& file, qint16 value)
{
    QByteArray bytes(kSelectionSize, '\0');
    putI16(bytes, 0, value);
    file.seek(0);
    file.write(bytes);
}

// The value held by a selection file's bytes, in either form. Nothing when they hold no whole
// value (empty, or a single byte).
std::optional<qint16> valueOf(const QByteArray& bytes)
{
    const qsizetype at = bytes.size() == kOldSelectionSize ? kSelectionSize : 0;
    if (bytes.size() < at + kSelectionSize)
        return std::nullopt;
    return getI16(bytes, at);
}

// The value of an open selection file; the old 4-byte form is rewritten as the 2-byte form
// first. Nothing when the file holds no whole value (empty, or a single byte).
std::optional<qint16> readStoredValue(QFile& file)
{
    if (file.size() == kOldSelectionSize) {
        file.seek(kSelectionSize);
        const QByteArray value = file.read(kSelectionSize);
        // Written before the cut, so that an interrupted conversion still reads the same value.
        file.seek(0);
        file.write(value);
        file.resize(kSelectionSize);
    }
    file.seek(0);
    return valueOf(file.read(kSelectionSize));
}

} // namespace

QString librarySelectionPath(const QString& dataFolder, Which which)
{
    return QDir(dataFolder).filePath(which == Which::Right ? QStringLiteral("LastLib.dat")
                                                           : QStringLiteral("LastLib2.dat"));
}

QString groupSelectionPath(const QString& libraryFolder, Which which)
{
    return QDir(libraryFolder).filePath(which == Which::Right ? QStringLiteral("LastGroup.dat")
                                                              : QStringLiteral("LastGroup2.dat"));
}

qint16 readLibrarySelection(const QString& dataFolder, Which which)
{
    const QString path = librarySelectionPath(dataFolder, which);
    QFile file;
    if (!openStoreFile(file, path))
        return 0;
    std::optional<qint16> value = readStoredValue(file);
    if (!value && which == Which::Centre) {
        // A new centre column starts with the library of the right-hand column.
        file.close();
        deleteStoreFile(path);
        (void)copyStoreFile(librarySelectionPath(dataFolder, Which::Right), path);
        if (!openStoreFile(file, path))
            return 0;
        value = readStoredValue(file);
    }
    if (value && isValidNumber(*value))
        return *value;
    // A missing value and one out of range are both stored as 0.
    writeValue(file, 0);
    return 0;
}

qint16 readGroupSelection(const QString& libraryFolder, Which which)
{
    QFile file;
    if (!openStoreFile(file, groupSelectionPath(libraryFolder, which)))
        return 0;
    const std::optional<qint16> value = readStoredValue(file);
    if (!value)
        writeValue(file, 0);
    return value && isValidNumber(*value) ? *value : 0;
}

qint16 peekSelection(const QString& path)
{
    QFile file;
    if (!openStoreFileForReading(file, path))
        return 0;
    const std::optional<qint16> value = valueOf(file.read(kOldSelectionSize + 1));
    return value && isValidNumber(*value) ? *value : 0;
}

void writeSelection(const QString& path, qint16 value)
{
    QFile file;
    if (!openStoreFile(file, path))
        return;
    writeValue(file, value);
    // A file still in the old 4-byte form would otherwise be read from its offset 2.
    file.resize(kSelectionSize);
}

void checkClipsMarker(const QString& appFolder)
{
    const QString path = QDir(appFolder).filePath(QStringLiteral("Clips.dat"));
    const bool existed = QFile::exists(path);
    QFile file;
    if (openStoreFile(file, path) && !existed)
        writeValue(file, kClipsMarkerValue);
}

QList<FileRename> paletteFileRenames(const QString& clipboardFolder)
{
    const QDir folder(clipboardFolder);
    // Every name counts as taken, whatever it names; a rename never replaces anything.
    const QStringList present = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QSet<QString> taken(present.begin(), present.end());
    QList<FileRename> renames;
    // Old names are matched without regard to case, as they were on the system that wrote them.
    const auto renameAll = [&](const QString& pattern, const QString& newPrefix, qsizetype dropped) {
        const QStringList names = folder.entryList({pattern}, QDir::Files);
        for (const QString& name : names) {
            const QString to = newPrefix + name.mid(dropped);
            if (!taken.contains(to)) {
                taken.insert(to);
                renames.append({name, to});
            }
        }
    };
    // No new name of the first step starts with "Pal", so the second step finds what it did before.
    renameAll(QStringLiteral("Key*"), QStringLiteral("1Pal"), 3);
    renameAll(QStringLiteral("Pal*"), QStringLiteral("0"), 0);
    return renames;
}

void migratePaletteFiles(const QString& clipboardFolder)
{
    const QDir folder(clipboardFolder);
    for (const FileRename& rename : paletteFileRenames(clipboardFolder))
        QFile::rename(folder.filePath(rename.from), folder.filePath(rename.to));
}

} // namespace tc
