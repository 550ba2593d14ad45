#include "store/ClipFile.h"

#include "store/ByteFields.h"
#include "store/DiskSync.h"
#include "store/StoreFile.h"

#include <QtEndian>
#include <functional>
#include <limits>

namespace tc {

namespace {

constexpr qint32 kMarker = -1;
constexpr qint64 kCountOffset = 4; // N of the multi-format layout; the earlier layout's first record
constexpr qsizetype kMaxFieldLength = std::numeric_limits<qint32>::max();

// Reads a file front to back and refuses every length that runs past its end, so that a
// damaged length never allocates more than the file holds. A file that cannot be opened
// reads as an empty one.
class CheckedReader {
public:
    explicit CheckedReader(const QString& path)
    {
        if (openStoreFileForReading(file_, path))
            size_ = file_.size();
    }

    qint64 remaining() const { return size_ - file_.pos(); }

    std::optional<qint32> readLong()
    {
        const std::optional<QByteArray> bytes = readBytes(4);
        if (!bytes)
            return std::nullopt;
        return qFromLittleEndian<qint32>(bytes->constData());
    }
    std::optional<QByteArray> readBytes(qint64 length)
    {
        if (length < 0 || length > remaining())
            return std::nullopt;
        QByteArray bytes = file_.read(length);
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    }
    bool skip(qint64 length)
    {
        return length >= 0 && length <= remaining() && file_.seek(file_.pos() + length);
    }
    void seek(qint64 offset) { file_.seek(offset); }

private:
    QFile file_;
    qint64 size_ = 0;
};

struct Header {
    qint32 first = 0;
    qint32 second = 0;
};

std::optional<Header> readHeader(CheckedReader& in)
{
    const std::optional<qint32> first = in.readLong();
    const std::optional<qint32> second = in.readLong();
    if (!first || !second)
        return std::nullopt;
    return Header{*first, *second};
}

bool isTextOnly(const Header& header)
{
    return header.second == kMarker;
}

// The text after the two markers; nothing when its length does not fit the file.
std::optional<QByteArray> readTextOnlyBody(CheckedReader& in)
{
    const std::optional<qint32> length = in.readLong();
    return length ? in.readBytes(*length) : std::nullopt;
}

enum class RecordForm { Named, Unnamed }; // multi-format records carry a name; earlier ones do not

struct RecordFilter {
    std::function<bool(const FormatRecord&)> wanted; // sees id and name; data not yet read
    qsizetype maxKept = std::numeric_limits<qsizetype>::max();
};

// Reads up to `count` records. The data of records that are not wanted is skipped, not read.
// A record whose lengths run past the end of the file ends the list and sets `damaged`.
QList<FormatRecord> readRecords(CheckedReader& in, qint32 count, RecordForm form, const RecordFilter& filter,
                                bool* damaged = nullptr)
{
    QList<FormatRecord> records;
    qint32 i = 0;
    for (; i < count && records.size() < filter.maxKept; ++i) {
        FormatRecord record;
        const std::optional<qint32> id = in.readLong();
        if (!id)
            break;
        record.id = quint32(*id);
        if (form == RecordForm::Named) {
            const std::optional<qint32> nameLength = in.readLong();
            const std::optional<QByteArray> name = nameLength ? in.readBytes(*nameLength) : std::nullopt;
            if (!name)
                break;
            record.name = *name;
        }
        const std::optional<qint32> size = in.readLong();
        if (!size)
            break;
        if (!filter.wanted(record)) {
            if (!in.skip(*size))
                break;
            continue;
        }
        std::optional<QByteArray> data = in.readBytes(*size);
        if (!data)
            break;
        record.data = std::move(*data);
        records.append(std::move(record));
    }
    if (damaged)
        *damaged = i < count && records.size() < filter.maxKept;
    return records;
}

bool isTextRecord(const FormatRecord& record)
{
    return record.id == kFormatText;
}

bool writeLong(QFile& file, qint32 value)
{
    return file.write(i32Bytes(value)) == 4;
}

bool writeBytes(QFile& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size();
}

} // namespace

bool isSkippedFormatName(const QByteArray& name)
{
    const QByteArray upper = name.toUpper();
    return upper == "EMBED SOURCE" || upper == "NATIVE" || upper.contains("LINK")
        || upper.contains("OBJECT") || upper.contains("OLE ");
}

std::optional<ClipContent> readClipFile(const QString& path)
{
    CheckedReader in(path);
    const std::optional<Header> header = readHeader(in);
    if (!header)
        return std::nullopt;
    ClipContent content;
    if (isTextOnly(*header)) {
        content.layout = ClipLayout::TextOnly;
        content.text = readTextOnlyBody(in).value_or(QByteArray());
        return content;
    }
    const RecordFilter storable{[](const FormatRecord& r) { return !isSkippedFormatName(r.name); }};
    content.formats = readRecords(in, header->second, RecordForm::Named, storable);
    return content;
}

std::optional<QByteArray> readClipText(const QString& path)
{
    ClipTextRead read = readClipTextChecked(path);
    if (read.status != ClipTextStatus::Found)
        return std::nullopt;
    return std::move(read.text);
}

ClipTextRead readClipTextChecked(const QString& path)
{
    CheckedReader in(path);
    const std::optional<Header> header = readHeader(in);
    if (!header)
        return {};
    if (isTextOnly(*header)) {
        std::optional<QByteArray> text = readTextOnlyBody(in);
        if (!text)
            return {ClipTextStatus::Unreadable, {}};
        return {ClipTextStatus::Found, std::move(*text)};
    }
    const RecordFilter firstText{isTextRecord, 1};
    QList<FormatRecord> found;
    bool damaged = false;
    if (header->first == kMarker) {
        found = readRecords(in, header->second, RecordForm::Named, firstText, &damaged);
    } else {
        // The earlier layout: the first Long is the count, followed at once by the records.
        in.seek(kCountOffset);
        found = readRecords(in, header->first, RecordForm::Unnamed, firstText, &damaged);
    }
    if (!found.isEmpty())
        return {ClipTextStatus::Found, std::move(found.first().data)};
    return {damaged ? ClipTextStatus::Unreadable : ClipTextStatus::NoText, {}};
}

ClipFileWriter::ClipFileWriter(const QString& path)
{
    deleteStoreFile(path);
    failed_ = !openStoreFile(file_, path) || !writeLong(file_, kMarker) || !writeLong(file_, 0);
}

bool ClipFileWriter::append(const FormatRecord& record)
{
    if (failed_ || !file_.isOpen())
        return false;
    if (isSkippedFormatName(record.name))
        return true;
    if (record.name.size() > kMaxFieldLength || record.data.size() > kMaxFieldLength)
        return false; // its length would not fit the file's 32-bit field
    failed_ = !writeLong(file_, qint32(record.id)) || !writeLong(file_, qint32(record.name.size()))
        || !writeBytes(file_, record.name) || !writeLong(file_, qint32(record.data.size()))
        || !writeBytes(file_, record.data);
    if (failed_)
        return false;
    ++count_;
    return true;
}

StreamedAppend ClipFileWriter::appendStreamed(const FormatRecord& header, qint64 size, const RecordSource& source)
{
    if (failed_ || !file_.isOpen())
        return StreamedAppend::WriteFailed;
    if (isSkippedFormatName(header.name))
        return StreamedAppend::Written;
    if (header.name.size() > kMaxFieldLength || size < 0 || size > kMaxFieldLength)
        return StreamedAppend::SourceFailed; // its length would not fit the file's 32-bit field
    failed_ = !writeLong(file_, qint32(header.id)) || !writeLong(file_, qint32(header.name.size()))
        || !writeBytes(file_, header.name) || !writeLong(file_, qint32(size));
    if (failed_)
        return StreamedAppend::WriteFailed;
    qint64 arrived = 0;
    bool writeError = false;
    const bool delivered = source([&](QByteArrayView piece) {
        arrived += piece.size();
        if (arrived > size)
            return false; // more than announced: the record's size would lie
        writeError = file_.write(piece.data(), piece.size()) != piece.size();
        return !writeError;
    });
    // A record cut short leaves the file unusable: the capture that wrote it starts afresh.
    failed_ = writeError || !delivered || arrived != size;
    if (writeError)
        return StreamedAppend::WriteFailed;
    if (failed_)
        return StreamedAppend::SourceFailed;
    ++count_;
    return StreamedAppend::Written;
}

bool ClipFileWriter::finish()
{
    if (!file_.isOpen())
        return false;
    // The records reach the file before the count, so that an interrupted write reads as
    // a clip without formats. After a failed write the count stays 0 for the same reason.
    // The whole file is on the disk before anything renames it into a slot.
    if (!failed_)
        failed_ = !file_.flush() || !file_.seek(kCountOffset) || !writeLong(file_, count_) || !syncFile(file_);
    file_.close();
    return !failed_ && file_.error() == QFileDevice::NoError;
}

bool writeTextOnlyClipFile(const QString& path, const QByteArray& text)
{
    return writeWholeFile(path, i32Bytes(kMarker) + i32Bytes(kMarker) + i32Bytes(qint32(text.size())) + text);
}

} // namespace tc
