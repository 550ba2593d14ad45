#pragma once
#include "store/ClipFile.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

namespace tc {

// A clip keeps its picture once: as the owner's encoded bytes (a format named by its MIME
// type, "image/png", ...) or, for a picture offered only as a bitmap, as CF_DIB. Whoever
// needs the picture or its CF_DIB form asks here, so that both kinds of clip work alike.

// True for a format name that holds an encoded picture ("image/..." in any case).
[[nodiscard]] bool isPictureFormatName(const QByteArray& name);

// True for a record that holds the clip's picture: CF_DIB or an encoded picture.
[[nodiscard]] bool isPictureRecord(quint32 id, const QByteArray& name);

// The record a clip's picture is read from: its CF_DIB, else its first encoded picture;
// nullptr when the clip has none.
[[nodiscard]] const FormatRecord* clipPictureRecord(const QList<FormatRecord>& records);

// The picture of a picture record; a null image when it cannot be read. With a non-empty
// `fitInto` it comes shrunk to fit that size (aspect kept, never enlarged), decoded at that
// size where the format allows, so that a large picture is never held whole.
[[nodiscard]] QImage decodePictureRecord(const FormatRecord& record, QSize fitInto = {});

// The clip's picture as decodePictureRecord gives it, from the first picture record that can
// be read (CF_DIB first); a null image when none can.
[[nodiscard]] QImage decodeClipPicture(const QList<FormatRecord>& records, QSize fitInto = {});

} // namespace tc
