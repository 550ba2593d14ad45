#include "platform/x11/SelectionWriter.h"

#include "platform/DeviceIndependentBitmap.h"
#include "platform/FileDropBlock.h"
#include "platform/x11/SelectionTargets.h"

#include <QBuffer>
#include <QMimeData>
#include <QUrl>

namespace tc {

namespace {

// Made for a picture unless the content carries the original target of that name.
const QStringList kPictureTargets = {QStringLiteral("image/png"), QStringLiteral("image/bmp")};
// The digits of an "HTML Format" header offset.
constexpr int kMaxOffsetDigits = 9;

QByteArray encodeImage(const QImage& image, const QString& target)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, target.section(u'/', 1).toLatin1().constData());
    return bytes;
}

// The document of an "HTML Format" block: the bytes from its StartHTML offset on, without
// the NULs that end the block. Empty when the header names no offset inside the block.
QByteArray htmlDocument(const QByteArray& htmlFormat)
{
    static const QByteArray key = "StartHTML:";
    const qsizetype at = htmlFormat.indexOf(key);
    if (at < 0)
        return {};
    qsizetype offset = 0;
    int digits = 0;
    for (qsizetype i = at + key.size(); i < htmlFormat.size() && digits < kMaxOffsetDigits; ++i, ++digits) {
        const char c = htmlFormat[i];
        if (c < '0' || c > '9')
            break;
        offset = offset * 10 + (c - '0');
    }
    if (digits == 0 || offset >= htmlFormat.size())
        return {};
    QByteArray document = htmlFormat.mid(offset);
    while (document.endsWith('\0'))
        document.chop(1);
    return document;
}

} // namespace

std::unique_ptr<QMimeData> copyOf(const QMimeData& content)
{
    auto copy = std::make_unique<QMimeData>();
    for (const QString& format : content.formats())
        copy->setData(format, content.data(format));
    return copy;
}

SelectionWriter::SelectionWriter(const RegisteredFormats& formats, const QMimeData* start)
    : formats_(formats)
    , mime_(start ? copyOf(*start) : std::make_unique<QMimeData>())
{
}

SelectionWriter::~SelectionWriter() = default;

bool SelectionWriter::set(FormatId format, const QByteArray& bytes)
{
    switch (format) {
    case kTextFormat: {
        QByteArray text = bytes;
        while (text.endsWith('\0'))
            text.chop(1);
        mime_->setData(kTextTarget, text);
        return true;
    }
    case kDibFormat:
        return setPicture(bytes);
    case kHdropFormat:
        return setFileList(bytes);
    default:
        return setNamed(formats_.name(format), bytes);
    }
}

// A target set already is an original the content carries, which keeps its exact bytes; one
// set later replaces what is made here.
bool SelectionWriter::setPicture(const QByteArray& dib)
{
    const QImage picture = imageFromDib(dib);
    if (picture.isNull())
        return false;
    for (const QString& target : kPictureTargets) {
        if (!mime_->hasFormat(target))
            mime_->setData(target, encodeImage(picture, target));
    }
    return true;
}

bool SelectionWriter::setFileList(const QByteArray& hdrop)
{
    const std::optional<QList<QByteArray>> paths = hdropBlockPaths(hdrop);
    if (!paths || paths->isEmpty())
        return false;
    QByteArray uriList;
    for (const QByteArray& path : *paths)
        uriList += QUrl::fromLocalFile(QString::fromUtf8(path)).toEncoded() + "\r\n";
    mime_->setData(kUriListTarget, uriList);
    return true;
}

bool SelectionWriter::setNamed(const QByteArray& name, const QByteArray& bytes)
{
    if (name.isEmpty())
        return false;
    mime_->setData(QString::fromLatin1(name), bytes);
    // Linux programs read HTML as text/html.
    if (name == kHtmlFormat && !mime_->hasFormat(kHtmlTarget)) {
        const QByteArray document = htmlDocument(bytes);
        if (!document.isEmpty())
            mime_->setData(kHtmlTarget, document);
    }
    return true;
}

} // namespace tc
