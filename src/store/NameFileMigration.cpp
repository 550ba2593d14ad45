#include "store/NameFiles.h"

#include "store/ByteFields.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <optional>

namespace tc {

namespace {

constexpr int kRecords = kNameFileSize / kNameRecordSize;
// The old name file: a 58-byte name and a 2-character decimal record number per record.
constexpr qsizetype kOldNumberSize = 2;
constexpr qsizetype kOldRecordSize = kNameFieldSize + kOldNumberSize;
constexpr qint64 kOldNameFileSize = kRecords * kOldRecordSize;
// The old highlight file: the highlight records (bold, italic, colour) one after another.
constexpr qsizetype kHighlightSize = kNameRecordSize - kNameFieldSize;
constexpr qint64 kOldHighlightFileSize = kRecords * kHighlightSize;

struct NameFileSet {
    QString nameFile;
    QString highlightFile;
    QString tempFile;
};

NameFileSet nameFileSet(const QString& folder, const char* nameFile, const char* highlightFile)
{
    const QDir dir(folder);
    return {dir.filePath(QString::fromLatin1(nameFile)), dir.filePath(QString::fromLatin1(highlightFile)),
            dir.filePath(QStringLiteral("libnames.spr"))};
}

// The record number of an old record: one or two decimal digits, blanks around them allowed.
std::optional<int> oldRecordNumber(const QByteArray& field)
{
    const QByteArray digits = field.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return digits.toInt();
}

// The file's bytes when it has exactly the size of the form it should hold, else nothing:
// a file of any other size is not used, so it is not worth reading, however big it is.
QByteArray readFileOfSize(const QString& path, qint64 size)
{
    QFile file;
    if (!openStoreFileForReading(file, path) || file.size() != size)
        return {};
    const QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

// The new form of an old name file. Records that no old record names stay zero bytes; an old
// record whose number is not a record number is left out.
QByteArray convertedNames(const QByteArray& oldNames, const QByteArray& oldHighlights)
{
    QByteArray converted(kNameFileSize, '\0');
    const QByteArray blankHighlight = NameRecord::blank().toBytes().mid(kNameFieldSize);
    for (int i = 0; i < kRecords; ++i) {
        const qsizetype at = i * kOldRecordSize;
        const std::optional<int> number = oldRecordNumber(oldNames.mid(at + kNameFieldSize, kOldNumberSize));
        if (!number)
            continue;
        converted.replace(*number * kNameRecordSize, kNameFieldSize, oldNames.mid(at, kNameFieldSize));
        converted.replace(*number * kNameRecordSize + kNameFieldSize, kHighlightSize, blankHighlight);
    }
    if (oldHighlights.size() == kOldHighlightFileSize) {
        for (int k = 0; k < kRecords; ++k)
            converted.replace(k * kNameRecordSize + kNameFieldSize, kHighlightSize,
                              oldHighlights.mid(k * kHighlightSize, kHighlightSize));
    }
    return converted;
}

void migrateNameFile(const NameFileSet& files)
{
    const QByteArray oldNames = readFileOfSize(files.nameFile, kOldNameFileSize);
    if (oldNames.isEmpty())
        return;
    const QByteArray converted =
        convertedNames(oldNames, readFileOfSize(files.highlightFile, kOldHighlightFileSize));
    // The old files go only once the new one is complete: a full disk or a crash leaves the
    // old form, which the next start converts again.
    if (!writeWholeFile(files.tempFile, converted))
        return;
    if (!replaceFile(files.tempFile, files.nameFile)) {
        deleteStoreFile(files.tempFile);
        return;
    }
    deleteStoreFile(files.highlightFile);
}

} // namespace

void migrateLibraryNameFile(const QString& dataFolder)
{
    migrateNameFile(nameFileSet(dataFolder, kLibNamesFile, "LibNames.hlt"));
}

void migrateGroupNameFile(const QString& libraryFolder)
{
    migrateNameFile(nameFileSet(libraryFolder, kGroupNamesFile, "GroupNames.hlt"));
}

} // namespace tc
