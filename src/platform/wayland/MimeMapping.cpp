/*
 * Translates between the MIME types of a Wayland selection and the store's clipboard formats.
 * mimeTypesToRead picks which offered types to fetch. isSecret checks the fetched hint.
 * formatsFromMime turns the fetched blocks into held formats. mimeFromFormats goes the other way
 * for the selection we serve, putting originals before any derived text, picture or uri-list.
 */
#include "platform/wayland/MimeMapping.h"

#include "platform/DeviceIndependentBitmap.h"
#include "platform/FileDropBlock.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrl>

namespace tc {

namespace {

inline constexpr FormatId kTextFormat = 1;
inline constexpr FormatId kDibFormat = 8;
inline constexpr FormatId kHdropFormat = 15;
inline constexpr char kFileNameFormat[] = "FileName";
inline constexpr char kUriList[] = "text/uri-list";
inline constexpr qint64 kSecretHintBytes = 64;

// The names one text goes by, best first; the first offered is read, the others are aliases.
const QList<QByteArray> kTextMimes = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING", "TEXT"};
// Served for a text we own, so that X11 and Wayland programs alike find it.
const QList<QByteArray> kTextServed = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};
// Names XWayland lists that are not content.
const QList<QByteArray> kNotContent = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INCR",
                                       "COMPOUND_TEXT", "application/x-qt-image", kMarkerMime};

// The supported list is fetched once, on the first call; every later call is only a lookup.
bool isReadableImage(const QByteArray& mime)
{
    static const QList<QByteArray> types = QImageReader::supportedMimeTypes();
    return types.contains(mime);
}

// PNG keeps every picture exactly; any other picture type the owner offers is a conversion.
QByteArray bestPicture(const QList<QByteArray>& offered)
{
    if (offered.contains("image/png"))
        return "image/png";
    // Otherwise the first readable picture in the owner's order; empty when none is offered.
    for (const QByteArray& mime : offered) {
        if (isReadableImage(mime))
            return mime;
    }
    return {};
}

QByteArray bestText(const QList<QByteArray>& offered)
{
    // Goes by kTextMimes' order, not the owner's: offered {"STRING", "UTF8_STRING"} gives
    // "UTF8_STRING". Empty when no text type is offered.
    for (const QByteArray& mime : kTextMimes) {
        if (offered.contains(mime))
            return mime;
    }
    return {};
}

QByteArray encodeImage(const QImage& image, const char* type)
{
    // The result is empty when the image cannot be encoded in `type`.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, type);
    return bytes;
}

} // namespace

QList<QByteArray> mimeTypesToRead(const QList<QByteArray>& offered)
{
    const QByteArray text = bestText(offered);
    const QByteArray picture = bestPicture(offered);
    QList<QByteArray> read;
    // The hint goes first wherever it was offered; the loop below then skips it as already read.
    if (offered.contains(kSecretHintFormat))
        read.append(kSecretHintFormat);
    for (const QByteArray& mime : offered) {
        // read.contains also drops a type the owner offers twice.
        if (kNotContent.contains(mime) || read.contains(mime))
            continue;
        // Example: offered {"text/plain", "image/bmp", "UTF8_STRING", "image/png", "TARGETS"}
        // gives text "UTF8_STRING" and picture "image/png", so read is {"UTF8_STRING",
        // "image/png"}, with image/bmp dropped when the image reader supports it.
        if (kTextMimes.contains(mime) && mime != text)
            continue;
        if (isReadableImage(mime) && mime != picture)
            continue;
        read.append(mime);
    }
    return read;
}

// A hint whose bytes cannot be read back compares as empty, so it does not count as secret.
bool isSecret(const QList<ReceivedMime>& content)
{
    for (const ReceivedMime& received : content) {
        // A hint is a word: a larger one is not read into memory to compare.
        if (received.mime == kSecretHintFormat && received.block->size() <= kSecretHintBytes
            && received.block->bytes().value_or(QByteArray()).trimmed() == "secret")
            return true;
    }
    return false;
}

std::optional<QList<HeldFormat>> formatsFromMime(const QList<ReceivedMime>& content, RegisteredFormats& names)
{
    QList<HeldFormat> formats;
    const auto inMemory = [](QByteArray bytes) { return std::make_shared<const FormatBlock>(std::move(bytes)); };
    for (const ReceivedMime& received : content) {
        // The NUL is appended to the received block itself, which the held format then shares; if
        // it cannot be appended, the whole result is nothing.
        if (kTextMimes.contains(received.mime)) {
            if (!received.block->append(QByteArrayView("\0", 1)))
                return std::nullopt;
            formats.append({kTextFormat, received.block});
            continue;
        }
        // A list with no local paths falls through and is kept unchanged under its MIME name, like
        // any other type.
        if (received.mime == kUriList) {
            const std::optional<QByteArray> list = received.block->bytes();
            if (!list)
                return std::nullopt;
            const QStringList paths = localPathsFromUriList(*list);
            if (!paths.isEmpty()) {
                formats.append({kHdropFormat, inMemory(makeHdropBlock(paths))});
                // FileName carries only the first path, ended by a NUL.
                formats.append({names.id(kFileNameFormat), inMemory(paths.first().toUtf8() + '\0')});
                continue;
            }
        }
        formats.append({names.id(received.mime), received.block});
    }
    return formats;
}

QList<MimeBlock> mimeFromFormats(const QList<FormatBytes>& content, const RegisteredFormats& names)
{
    QList<MimeBlock> served;
    const auto has = [&](const QByteArray& mime) {
        return std::any_of(served.cbegin(), served.cend(), [&](const MimeBlock& b) { return b.mime == mime; });
    };
    const auto add = [&](const QByteArray& mime, const QByteArray& bytes) {
        // Skips empty names and any type already served, so the first block for a MIME type wins.
        if (!mime.isEmpty() && !has(mime))
            served.append({mime, bytes});
    };
    // Originals first, so that a picture or list made from another format never hides them.
    for (const FormatBytes& block : content) {
        const QByteArray name = names.name(block.format);
        // Formats with no name are left to the second pass, and FileName is never served as a type
        // of its own.
        if (!name.isEmpty() && name != kFileNameFormat)
            add(name, block.bytes);
    }
    for (const FormatBytes& block : content) {
        switch (block.format) {
        case kTextFormat: {
            QByteArray text = block.bytes;
            // "ab\0\0" becomes "ab", served under each kTextServed type not already taken.
            while (text.endsWith('\0'))
                text.chop(1);
            for (const QByteArray& mime : kTextServed)
                add(mime, text);
            break;
        }
        case kDibFormat: {
            const QImage picture = imageFromDib(block.bytes);
            // Nothing is added when the bitmap does not decode or an original PNG is already
            // served.
            if (!picture.isNull() && !has("image/png"))
                add("image/png", encodeImage(picture, "png"));
            break;
        }
        case kHdropFormat: {
            const std::optional<QList<QByteArray>> paths = hdropBlockPaths(block.bytes);
            QByteArray uriList;
            for (const QByteArray& path : paths.value_or(QList<QByteArray>()))
                uriList += QUrl::fromLocalFile(QString::fromUtf8(path)).toEncoded() + "\r\n";
            if (!uriList.isEmpty())
                add(kUriList, uriList);
            break;
        }
        default:
            break;
        }
    }
    return served;
}

} // namespace tc
