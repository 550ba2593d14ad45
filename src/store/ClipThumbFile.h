#pragma once
#include "store/Colour.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace tc {

// The ClipThumbFile: a preview body followed by a 50-byte trailer, a 46-byte name and
// a highlight colour (0x00BBGGRR).

constexpr qsizetype kTrailerSize = 50;
constexpr qsizetype kTrailerNameSize = 46;

// The largest bodies there can be, so that a reader never holds more: a preview text of
// 1000 characters at most 6000 bytes once its TABs are blanks (4 bytes a character leaves
// room for other installations' text), and a thumbnail picture, at most a bitmap of the
// thumbnail box (about 300 KB at 96 DPI) with room for a finer screen.
constexpr qint64 kMaxThumbTextSize = 6000 * 4;
constexpr qint64 kMaxThumbPictureFileSize = 1024 * 1024;

// The fifteen highlight colours, in the order of the edit dialog's colour buttons.
extern const std::array<Colour, 15> kHighlightColours;
bool isHighlightColour(qint32 colour);

struct ClipTrailer {
    QByteArray name; // trailing blanks removed
    qint32 colour = 0;
};

// Reads only the trailer. Nothing when the file is missing or 50 bytes or shorter.
std::optional<ClipTrailer> readClipTrailer(const QString& path);
// The body (all but the trailer). Nothing when the file is missing or 50 bytes or shorter.
std::optional<QByteArray> readClipBody(const QString& path);

// The trailer as the capture writes it: the name left-aligned and blank-filled to exactly
// 50 bytes, so that its last four characters stand in the colour field. The name field never
// ends inside a character.
QByteArray captureTrailer(const QByteArray& name);
// The trailer as the edit dialog writes it: the name blank-filled to 46 bytes ("Untitled"
// when empty after trimming) and the colour.
QByteArray namedTrailer(const QByteArray& name, qint32 colour);

// The trailer's 50 bytes as they are stored. Nothing when the file is missing or 50 bytes
// or shorter.
std::optional<QByteArray> readTrailerBytes(const QString& path);

// The body of a companion file that stands for a clip without a preview.
inline constexpr char kNoClipBody[] = "No Clip";

// Writes body and trailer as a new file. False when it could not be written.
bool writeClipThumbFile(const QString& path, const QByteArray& body, const QByteArray& trailer);
// Copies the companion file `from` to `to` with `trailer` in place of its own; a file too
// short to have a trailer is copied as it is. False when the copy failed; `to` may then hold
// part of it, so the caller copies to a scratch name.
[[nodiscard]] bool copyWithTrailer(const QString& from, const QString& to, const QByteArray& trailer);
// Writes a name and colour at size - 50 of an existing file of more than 50 bytes; a file of
// 50 bytes or less (or a missing one) is rewritten as `bodyForShortFile` and the trailer, so
// that the name can be read back. False on a write error.
bool writeClipTrailer(const QString& path, const QByteArray& name, qint32 colour,
                      const QByteArray& bodyForShortFile = kNoClipBody);

} // namespace tc
