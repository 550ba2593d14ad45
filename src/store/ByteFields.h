#pragma once
#include <QByteArray>
#include <QtGlobal>

namespace tc {

// Little-endian integers and space-padded text fields inside a byte buffer. Reads past the
// end of the buffer never happen: the caller checks the size, or the reads return false.

qint16 getI16(const QByteArray& bytes, qsizetype offset);
qint32 getI32(const QByteArray& bytes, qsizetype offset);
void putI16(QByteArray& bytes, qsizetype offset, qint16 value);
void putI32(QByteArray& bytes, qsizetype offset, qint32 value);
QByteArray i32Bytes(qint32 value);

// The length of `text` cut to at most `width` bytes, never inside a UTF-8 sequence.
qsizetype characterBoundary(const QByteArray& text, qsizetype width);
// `text` cut to at most `width` bytes, never inside a UTF-8 sequence, then padded with
// spaces to exactly `width` bytes.
QByteArray padField(const QByteArray& text, qsizetype width);
// `text` without a UTF-8 sequence cut short at its end (a field cut inside a character by an
// older writer), so that it does not show as a replacement character.
QByteArray withoutCutCharacter(const QByteArray& text);
// `text` without its trailing spaces.
QByteArray rightTrimmed(const QByteArray& text);

} // namespace tc
