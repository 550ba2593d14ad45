#include "platform/x11/SelectionReader.h"

#include "platform/DeviceIndependentBitmap.h"
#include "platform/FileDropBlock.h"
#include "platform/x11/SelectionTargets.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QMimeData>

#include <utility>

namespace tc {

namespace {

// Targets that are part of the selection protocol, and the one Qt adds for any picture.
const QStringList kNotContent = {QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"),
    QStringLiteral("TIMESTAMP"), QStringLiteral("SAVE_TARGETS"), QStringLiteral("DELETE"),
    QStringLiteral("INCR"), QStringLiteral("application/x-qt-image")};

// Qt waits 5 s for an owner; an empty answer that took this long was that timeout.
constexpr qint64 kOwnerTimeoutMs = 4000;

bool isReadableImage(const QString& target)
{
    static const QList<QByteArray> types = QImageReader::supportedMimeTypes();
    return types.contains(target.toLatin1());
}

} // namespace

SelectionReader::SelectionReader(RegisteredFormats& formats, SelectionWatch* watch, SelectionStamp stamp,
                                 const QMimeData* mime)
    : formats_(formats)
    , watch_(watch)
    , stamp_(stamp)
    , mime_(mime)
{
}

QList<FormatId> SelectionReader::formats()
{
    QList<FormatId> ids;
    for (const Entry& entry : entries())
        ids.append(entry.id);
    return ids;
}

std::optional<QByteArray> SelectionReader::data(FormatId format)
{
    const Entry* entry = find(format);
    if (!entry)
        return std::nullopt;
    QByteArray bytes = fetch(entry->target);
    if (bytes.isEmpty())
        return std::nullopt;
    switch (entry->kind) {
    case Kind::Text:
        // Once the cache lets go of them, the NUL goes onto the fetched bytes in place: a
        // large text is not copied again.
        fetched_.remove(entry->target);
        bytes.append('\0');
        return bytes;
    case Kind::Exact:
        return bytes;
    case Kind::Dib: {
        // The picture decoded for picture() serves once more, and is let go.
        const QImage image = decoded_.isNull() ? QImage::fromData(bytes) : std::exchange(decoded_, QImage());
        const QByteArray dib = dibFromImage(image);
        return dib.isEmpty() ? std::nullopt : std::optional<QByteArray>(dib);
    }
    case Kind::Hdrop:
        return makeHdropBlock(localPathsFromUriList(bytes));
    case Kind::FileName:
        return localPathsFromUriList(bytes).value(0).toUtf8() + '\0';
    }
    return std::nullopt;
}

std::optional<QImage> SelectionReader::picture()
{
    const Entry* entry = find(kDibFormat);
    if (decoded_.isNull() && entry)
        decoded_ = QImage::fromData(fetch(entry->target));
    return decoded_.isNull() ? std::nullopt : std::optional<QImage>(decoded_);
}

const QList<SelectionReader::Entry>& SelectionReader::entries()
{
    if (!entries_)
        entries_ = mapTargets();
    return *entries_;
}

const SelectionReader::Entry* SelectionReader::find(FormatId id)
{
    for (const Entry& entry : entries()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QList<SelectionReader::Entry> SelectionReader::mapTargets()
{
    QElapsedTimer timer;
    timer.start();
    const QStringList targets = mime_ ? mime_->formats() : QStringList();
    if (ownerFailed(timer.elapsed(), targets.isEmpty()))
        return {};
    QList<Entry> entries;
    bool pictureListed = false;
    for (const QString& target : targets) {
        if (kNotContent.contains(target))
            continue;
        const auto named = [&] { return Entry{formats_.id(target.toLatin1()), Kind::Exact, target}; };
        if (target == kTextTarget) {
            entries.append({kTextFormat, Kind::Text, target});
        } else if (isReadableImage(target)) {
            if (!std::exchange(pictureListed, true))
                entries.append({kDibFormat, Kind::Dib, target});
            entries.append(named());
        } else if (target == kUriListTarget && !localPathsFromUriList(fetch(target)).isEmpty()) {
            entries.append({kHdropFormat, Kind::Hdrop, target});
            entries.append({formats_.id(kFileNameFormat), Kind::FileName, target});
        } else {
            entries.append(named());
        }
    }
    return failed_ ? QList<Entry>() : entries;
}

bool SelectionReader::ownerFailed(qint64 elapsedMs, bool empty)
{
    const bool changed = watch_ && watch_->now() != stamp_;
    failed_ = failed_ || changed || (empty && elapsedMs >= kOwnerTimeoutMs);
    return failed_;
}

QByteArray SelectionReader::fetch(const QString& target)
{
    if (failed_)
        return {};
    if (const auto it = fetched_.constFind(target); it != fetched_.cend())
        return *it;
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = mime_ ? mime_->data(target) : QByteArray();
    if (ownerFailed(timer.elapsed(), bytes.isEmpty()))
        return {};
    fetched_.insert(target, bytes);
    return bytes;
}

} // namespace tc
