#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tc {

// The ClipFile: everything needed to put a clip back on the clipboard.
//
// Multi-format layout: -1, N, then N records (id, name length, name, size, data).
// Text-only layout:    -1, -1, T, then T bytes of text.
// Earlier layout:      N (not -1), then N records (id, size, data); read by the text loader only.

constexpr quint32 kFormatText = 1;   // CF_TEXT
constexpr quint32 kFormatOemText = 7;
constexpr quint32 kFormatDib = 8;    // CF_DIB
constexpr quint32 kFormatHdrop = 15; // CF_HDROP

struct FormatRecord {
    quint32 id = 0;
    QByteArray name; // empty for the predefined formats
    QByteArray data;
};

// True for the formats that are never stored: names that, upper-cased, equal "EMBED SOURCE"
// or "NATIVE" or contain "LINK", "OBJECT" or "OLE ".
bool isSkippedFormatName(const QByteArray& name);

enum class ClipLayout { MultiFormat, TextOnly, Earlier };

struct ClipContent {
    ClipLayout layout = ClipLayout::MultiFormat;
    QList<FormatRecord> formats; // multi-format and earlier layouts; skipped names are left out
    QByteArray text;             // text-only layout
};

// Reads a ClipFile's records as the restore reads them: the first Long is not tested
// (only the text-only layout is told apart by its second Long). Nothing when the file is
// missing or shorter than 8 bytes. A record whose lengths run past the end of the file ends
// the list: the records before it are returned.
std::optional<ClipContent> readClipFile(const QString& path);

// The text of a clip for the edit dialog: the text-only layout's text, or the data of the
// first record with format id 1 of the multi-format or earlier layout. Nothing otherwise.
std::optional<QByteArray> readClipText(const QString& path);

// The same, telling a clip without text (or a file too short for a header) from one whose
// lengths run past its end before a text record was found, which cannot be shown.
enum class ClipTextStatus { Found, NoText, Unreadable };
struct ClipTextRead {
    ClipTextStatus status = ClipTextStatus::NoText;
    QByteArray text;
};
ClipTextRead readClipTextChecked(const QString& path);

// Takes the data of a record piece by piece; false stops the source.
using RecordSink = std::function<bool(QByteArrayView piece)>;
// Hands a record's data to the sink piece by piece; false when the data could not be had
// whole or the sink stopped it.
using RecordSource = std::function<bool(const RecordSink& sink)>;

enum class StreamedAppend {
    Written,
    SourceFailed, // the source failed or gave other than the size announced: no record
    WriteFailed,
};

// Writes a multi-format ClipFile record by record: created afresh with N = 0, records
// appended, N patched last, so that a file left half-written reads as a clip with no formats.
class ClipFileWriter {
public:
    explicit ClipFileWriter(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // Appends one record unless its name is one that is never stored. False on a write error.
    bool append(const FormatRecord& record);
    // Appends one record of `size` bytes from `source` (the data of `header` is not used),
    // never holding the data whole. The size is written before the data arrives, so any
    // other number of bytes fails the record, and with it the file.
    [[nodiscard]] StreamedAppend appendStreamed(const FormatRecord& header, qint64 size, const RecordSource& source);
    // Writes the count, lets the file reach the disk and closes. False when any of it failed.
    bool finish();

private:
    QFile file_;
    int count_ = 0;
    bool failed_ = false;
};

// Writes a text-only ClipFile afresh.
bool writeTextOnlyClipFile(const QString& path, const QByteArray& text);

} // namespace tc
