#include "store/ByteFields.h"

#include <QtEndian>

namespace tc {

namespace {

bool fits(const QByteArray& bytes, qsizetype offset, qsizetype width)
{
    return offset >= 0 && offset + width <= bytes.size();
}

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A UTF-8 sequence has at most three continuation bytes.
constexpr qsizetype kMaxContinuationBytes = 3;

} // namespace

qint16 getI16(const QByteArray& bytes, qsizetype offset)
{
    return fits(bytes, offset, 2) ? qFromLittleEndian<qint16>(bytes.constData() + offset) : 0;
}

qint32 getI32(const QByteArray& bytes, qsizetype offset)
{
    return fits(bytes, offset, 4) ? qFromLittleEndian<qint32>(bytes.constData() + offset) : 0;
}

void putI16(QByteArray& bytes, qsizetype offset, qint16 value)
{
    if (fits(bytes, offset, 2))
        qToLittleEndian(value, bytes.data() + offset);
}

void putI32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    if (fits(bytes, offset, 4))
        qToLittleEndian(value, bytes.data() + offset);
}

QByteArray i32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    putI32(bytes, 0, value);
    return bytes;
}

QByteArray padField(const QByteArray& text, qsizetype width)
{
    qsizetype cut = qMin(text.size(), width);
    if (cut < text.size()) {
        // Step back to the start of a character that the cut would split. Text that is not
        // UTF-8 (an old store's single-byte text) loses at most three bytes this way.
        const qsizetype limit = qMax<qsizetype>(0, cut - kMaxContinuationBytes);
        qsizetype start = cut;
        while (start > limit && isUtf8Continuation(text.at(start)))
            --start;
        if (!isUtf8Continuation(text.at(start)))
            cut = start;
    }
    return text.left(cut) + QByteArray(width - cut, ' ');
}

QByteArray rightTrimmed(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == ' ')
        --end;
    return text.left(end);
}

} // namespace tc
