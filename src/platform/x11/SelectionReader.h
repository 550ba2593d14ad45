#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"
#include "platform/x11/SelectionWatch.h"

#include <QHash>
#include <QImage>
#include <QPointer>

class QMimeData;

namespace tc {

// One look at the clipboard's content through Qt, in the formats of the clip store:
//   text/plain               -> 1 (CF_TEXT: the UTF-8 text and one NUL)
//   an image Qt can read     -> 8 (CF_DIB, once, at the first one), and the target itself
//   text/uri-list of files   -> 15 (CF_HDROP), and "FileName" (the first path and a NUL)
//   any other target         -> the registered format of that name, bytes unchanged
// The protocol targets and Qt's own picture format are not content.
//
// Qt answers an owner that never answers (after 5 s), or went away, with nothing, just as
// an owner that has nothing. A read fails when it came back empty that late, or when the
// selection changed since the look began (what came back may be the next content's); after
// a failure nothing more is asked of the owner.
class SelectionReader {
public:
    // `watch` may be null: then only the timeout tells a failure.
    SelectionReader(RegisteredFormats& formats, SelectionWatch* watch, SelectionStamp stamp, const QMimeData* mime);

    // The content this look is at.
    SelectionStamp stamp() const { return stamp_; }
    bool failed() const { return failed_; }

    QList<FormatId> formats();
    bool isAvailable(FormatId format) { return find(format) != nullptr; }
    std::optional<QByteArray> data(FormatId format);
    // The picture of the first image target; kept for the CF_DIB block that usually follows.
    std::optional<QImage> picture();

private:
    enum class Kind { Text, Dib, Exact, Hdrop, FileName };
    struct Entry {
        FormatId id;
        Kind kind;
        QString target;
    };

    const QList<Entry>& entries();
    const Entry* find(FormatId id);
    QList<Entry> mapTargets();
    bool ownerFailed(qint64 elapsedMs, bool empty);
    QByteArray fetch(const QString& target);

    RegisteredFormats& formats_;
    SelectionWatch* const watch_;
    const SelectionStamp stamp_;
    // Qt deletes our own content once another program takes the clipboard.
    QPointer<const QMimeData> mime_;
    std::optional<QList<Entry>> entries_;
    QHash<QString, QByteArray> fetched_;
    // The picture that picture() decoded, until data() makes the CF_DIB block of it.
    QImage decoded_;
    bool failed_ = false;
};

} // namespace tc
