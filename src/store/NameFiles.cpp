#include "store/NameFiles.h"

#include "store/ByteFields.h"
#include "store/StoreFile.h"

#include <QFile>

namespace tc {

namespace {

constexpr int kNameRecords = kNameFileSize / kNameRecordSize;
constexpr qsizetype kBoldOffset = 58;
constexpr qsizetype kItalicOffset = 60;
constexpr qsizetype kColourOffset = 62;

const QByteArray kUntitled = "Untitled";
const QByteArray kGroupPlaceholder = "z - Group";
const QByteArray kLibraryPlaceholder = "z - Library";

QByteArray blankNameFile()
{
    return NameRecord::blank().toBytes().repeated(kNameRecords);
}

bool isValidIndex(int index)
{
    return index >= 0 && index < kNameRecords;
}

// Opens a name file, filling an empty one with blank records. `filled` tells whether it was
// empty.
bool openNameFile(QFile& file, const QString& path, bool* filled)
{
    if (!openStoreFile(file, path))
        return false;
    *filled = file.size() == 0;
    if (*filled)
        file.write(blankNameFile());
    return true;
}

// The stored name as shown: right-trimmed, without half a character at its end. A name ends
// at a NUL.
QByteArray shownText(const NameRecord& record)
{
    const qsizetype nul = record.name.indexOf('\0');
    return rightTrimmed(withoutCutCharacter(nul < 0 ? record.name : record.name.left(nul)));
}

} // namespace

NameRecord NameRecord::blank()
{
    return NameRecord{QByteArray(kNameFieldSize, ' '), HighlightRecord{}};
}

QByteArray NameRecord::toBytes() const
{
    QByteArray bytes = padField(name, kNameFieldSize) + QByteArray(kNameRecordSize - kNameFieldSize, '\0');
    putI16(bytes, kBoldOffset, highlight.bold);
    putI16(bytes, kItalicOffset, highlight.italic);
    putI32(bytes, kColourOffset, highlight.colour);
    return bytes;
}

NameRecord NameRecord::fromBytes(const QByteArray& bytes, qsizetype offset)
{
    // A record of zero bytes (left by the conversion of an old name file for a number that no
    // old record had) is a new record: without this it would show as a black item.
    if (offset < 0 || offset + kNameRecordSize > bytes.size()
        || bytes.mid(offset, kNameRecordSize) == QByteArray(kNameRecordSize, '\0'))
        return blank();
    const std::optional<qint16> bold = getI16(bytes, offset + kBoldOffset);
    const std::optional<qint16> italic = getI16(bytes, offset + kItalicOffset);
    const std::optional<qint32> colour = getI32(bytes, offset + kColourOffset);
    if (!bold || !italic || !colour)
        return blank();
    return NameRecord{bytes.mid(offset, kNameFieldSize), HighlightRecord{*bold, *italic, *colour}};
}

bool ensureNameFile(const QString& path)
{
    QFile file;
    bool filled = false;
    return openNameFile(file, path, &filled);
}

NameRecord readNameRecord(const QString& path, int index, bool* existed)
{
    QFile file;
    bool filled = false;
    const bool opened = openNameFile(file, path, &filled);
    if (existed)
        *existed = opened && !filled;
    if (!opened || filled || !isValidIndex(index) || !file.seek(index * kNameRecordSize))
        return NameRecord::blank();
    return NameRecord::fromBytes(file.read(kNameRecordSize), 0);
}

QList<NameRecord> readAllNameRecords(const QString& path)
{
    QFile file;
    bool filled = false;
    const QByteArray bytes = openNameFile(file, path, &filled) && !filled ? file.read(kNameFileSize) : QByteArray();
    QList<NameRecord> records;
    records.reserve(kNameRecords);
    for (int k = 0; k < kNameRecords; ++k)
        records.append(NameRecord::fromBytes(bytes, k * kNameRecordSize));
    return records;
}

bool writeNameRecord(const QString& path, int index, const QByteArray& name, const HighlightRecord& highlight)
{
    QFile file;
    bool filled = false;
    if (!isValidIndex(index) || !openNameFile(file, path, &filled))
        return false;
    const qint64 offset = index * kNameRecordSize;
    // A short file is completed with blank records up to this one, so that no record of
    // zero bytes appears in front of it.
    const qint64 size = file.size();
    if (size < offset && (!file.seek(size) || file.write(blankNameFile().mid(size, offset - size)) != offset - size))
        return false;
    const QByteArray bytes = NameRecord{name, highlight}.toBytes();
    return file.seek(offset) && file.write(bytes) == bytes.size() && file.flush();
}

bool writeNameFile(const QString& path, const QList<NameRecord>& records)
{
    QByteArray bytes;
    bytes.reserve(kNameFileSize);
    for (int k = 0; k < kNameRecords; ++k)
        bytes += (k < records.size() ? records.at(k) : NameRecord::blank()).toBytes();
    return writeWholeFile(path, bytes);
}

QByteArray libraryLabelName(const NameRecord& record)
{
    const QByteArray shown = shownText(record);
    return shown.isEmpty() ? kUntitled : shown;
}

QByteArray groupLabelName(const NameRecord& record)
{
    const QByteArray shown = shownText(record);
    return shown.isEmpty() || shown.startsWith(kGroupPlaceholder) ? kUntitled : shown;
}

QByteArray libraryChooserName(const NameRecord& record, bool isCurrent)
{
    const QByteArray shown = shownText(record);
    if (shown.isEmpty())
        return isCurrent ? kUntitled : QByteArray();
    return shown.startsWith(kLibraryPlaceholder) ? QByteArray() : shown;
}

QByteArray groupChooserName(const NameRecord& record, bool isCurrent)
{
    const QByteArray shown = shownText(record);
    if (shown.isEmpty())
        return isCurrent ? kUntitled : QByteArray();
    return shown.startsWith(kGroupPlaceholder) || shown == kUntitled ? QByteArray() : shown;
}

} // namespace tc
