/*
 * Finds and decodes a clip's picture from its format records and shrinks it to fit a given size.
 * The unnamed CF_DIB record is preferred over encoded "image/..." records. decodeClipPicture first
 * tries the record chosen by clipPictureRecord, then every record in order. decodePictureRecord
 * decodes encoded bytes through QImageReader at the fitted size, or converts a DIB and scales it
 * afterwards.
 */
#include "core/ClipPicture.h"

#include "platform/DeviceIndependentBitmap.h"

#include <QBuffer>
#include <QImageReader>

namespace tc {

namespace {

QSize fittedSize(QSize picture, QSize fitInto)
{
    // An empty fitInto, or a picture already inside it, comes back unchanged, so nothing is
    // enlarged. For example, 4000x3000 into 400x400 gives 400x300, and expandedTo keeps a very
    // thin picture at least 1 pixel wide and high.
    if (fitInto.isEmpty() || (picture.width() <= fitInto.width() && picture.height() <= fitInto.height()))
        return picture;
    return picture.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage decodeEncoded(const QByteArray& bytes, QSize fitInto)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // An invalid size leaves the reader decoding at full size.
    const QSize size = reader.size();
    // The JPEG decoder then reads at a fraction of the size; other formats scale as they go.
    if (size.isValid())
        reader.setScaledSize(fittedSize(size, fitInto));
    return reader.read();
}

} // namespace

bool isPictureFormatName(const QByteArray& name)
{
    return name.toLower().startsWith("image/");
}

bool isPictureRecord(quint32 id, const QByteArray& name)
{
    // A record without a name is a numbered standard format, which counts as a picture only when
    // it is CF_DIB.
    return name.isEmpty() ? id == kFormatDib : isPictureFormatName(name);
}

const FormatRecord* clipPictureRecord(const QList<FormatRecord>& records)
{
    const FormatRecord* encoded = nullptr;
    for (const FormatRecord& record : records) {
        if (record.name.isEmpty() && record.id == kFormatDib)
            return &record;
        // The first encoded picture is kept as a fallback while the loop goes on looking for a
        // CF_DIB, which wins wherever it stands.
        if (!encoded && isPictureFormatName(record.name))
            encoded = &record;
    }
    return encoded;
}

QImage decodePictureRecord(const FormatRecord& record, QSize fitInto)
{
    if (!isPictureRecord(record.id, record.name))
        return {};
    if (!record.name.isEmpty())
        return decodeEncoded(record.data, fitInto);
    const QImage picture = imageFromDib(record.data);
    const QSize size = fittedSize(picture.size(), fitInto);
    // The DIB is converted whole, then scaled smoothly only when it is larger than fitInto.
    return size == picture.size() ? picture : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage decodeClipPicture(const QList<FormatRecord>& records, QSize fitInto)
{
    if (const FormatRecord* preferred = clipPictureRecord(records)) {
        if (QImage picture = decodePictureRecord(*preferred, fitInto); !picture.isNull())
            return picture;
    }
    // When the preferred record cannot be decoded, every record is tried in order, the preferred
    // one included.
    for (const FormatRecord& record : records) {
        if (QImage picture = decodePictureRecord(record, fitInto); !picture.isNull())
            return picture;
    }
    return {};
}

} // namespace tc
