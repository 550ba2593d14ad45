#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace tc {

// Little-endian integers and space-padded text fields inside a byte buffer. Reads past the
// end of the buffer never happen: a field that the buffer does not hold whole reads as
// nothing, so that a short record cannot pass for one holding zeros.

[[nodiscard]] std::optional<qint16> getI16(const QByteArray& bytes, qsizetype offset);
[[nodiscard]] std::optional<qint32> getI32(const QByteArray& bytes, qsizetype offset);
// Writes past the end of the buffer are left out; the callers size their buffers first.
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
