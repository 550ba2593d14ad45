#include "store/ClipThumbFile.h"

#include "store/ByteFields.h"
#include "store/StoreFile.h"

#include <QFile>
#include <algorithm>

namespace tc {

const std::array<Colour, 15> kHighlightColours = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFC0, 0xC0C0C0, 0x8080FF, 0x80FFFF, 0x80FF80,
    0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFFC0, 0xFF8080, 0xFF0000,
};

namespace {

const QByteArray kUntitled = "Untitled";

QByteArray trimmedSpaces(const QByteArray& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == ' ')
        ++start;
    return rightTrimmed(text.mid(start));
}

// Opens a ClipThumbFile for reading; false when it is missing or holds no whole trailer.
bool openWithTrailer(QFile& file, const QString& path)
{
    return openStoreFileForReading(file, path) && file.size() > kTrailerSize;
}

} // namespace

bool isHighlightColour(qint32 colour)
{
    return std::find(kHighlightColours.begin(), kHighlightColours.end(), Colour(colour))
        != kHighlightColours.end();
}

std::optional<QByteArray> readTrailerBytes(const QString& path)
{
    QFile file;
    if (!openWithTrailer(file, path) || !file.seek(file.size() - kTrailerSize))
        return std::nullopt;
    QByteArray trailer = file.read(kTrailerSize);
    if (trailer.size() != kTrailerSize)
        return std::nullopt;
    return trailer;
}

std::optional<ClipTrailer> readClipTrailer(const QString& path)
{
    const std::optional<QByteArray> trailer = readTrailerBytes(path);
    if (!trailer)
        return std::nullopt;
    const std::optional<qint32> colour = getI32(*trailer, kTrailerNameSize);
    return ClipTrailer{rightTrimmed(withoutCutCharacter(trailer->left(kTrailerNameSize))), colour.value_or(0)};
}

std::optional<QByteArray> readClipBody(const QString& path)
{
    QFile file;
    if (!openWithTrailer(file, path))
        return std::nullopt;
    const qint64 bodySize = file.size() - kTrailerSize;
    QByteArray body = file.read(bodySize);
    if (body.size() != bodySize)
        return std::nullopt;
    return body;
}

QByteArray captureTrailer(const QByteArray& name)
{
    // The name runs on into the colour field, but only the name field is read back as the
    // name: a character across the two would leave half of it there, so it is left out and
    // blanks fill the rest.
    if (characterBoundary(name, kTrailerNameSize) < qMin(name.size(), kTrailerNameSize))
        return padField(name, kTrailerNameSize) + QByteArray(kTrailerSize - kTrailerNameSize, ' ');
    return padField(name, kTrailerSize);
}

QByteArray namedTrailer(const QByteArray& name, qint32 colour)
{
    const QByteArray trimmed = trimmedSpaces(name);
    return padField(trimmed.isEmpty() ? kUntitled : trimmed, kTrailerNameSize) + i32Bytes(colour);
}

bool writeClipThumbFile(const QString& path, const QByteArray& body, const QByteArray& trailer)
{
    return writeWholeFile(path, body + trailer);
}

bool copyWithTrailer(const QString& from, const QString& to, const QByteArray& trailer)
{
    deleteStoreFile(to);
    if (!copyStoreFile(from, to))
        return false;
    QFile copy;
    if (!openStoreFile(copy, to))
        return false;
    if (copy.size() <= kTrailerSize)
        return true;
    return copy.seek(copy.size() - kTrailerSize) && copy.write(trailer) == trailer.size() && copy.flush();
}

bool writeClipTrailer(const QString& path, const QByteArray& name, qint32 colour,
                      const QByteArray& bodyForShortFile)
{
    QFile file;
    if (!openStoreFile(file, path))
        return false;
    const QByteArray trailer = namedTrailer(name, colour);
    // A file of exactly 50 bytes has no body either: the name written over it could not be
    // read back, so it gets a body first like any shorter file.
    if (file.size() <= kTrailerSize) {
        file.close();
        return writeWholeFile(path, bodyForShortFile + trailer);
    }
    return file.seek(file.size() - kTrailerSize) && file.write(trailer) == kTrailerSize && file.flush();
}

} // namespace tc
