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

std::optional<qint16> getI16(const QByteArray& bytes, qsizetype offset)
{
    if (!fits(bytes, offset, 2))
        return std::nullopt;
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

std::optional<qint32> getI32(const QByteArray& bytes, qsizetype offset)
{
    if (!fits(bytes, offset, 4))
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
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

qsizetype characterBoundary(const QByteArray& text, qsizetype width)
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
    return cut;
}

QByteArray padField(const QByteArray& text, qsizetype width)
{
    const qsizetype cut = characterBoundary(text, width);
    return text.left(cut) + QByteArray(width - cut, ' ');
}

QByteArray withoutCutCharacter(const QByteArray& text)
{
    qsizetype lead = text.size() - 1;
    while (lead >= 0 && text.size() - lead <= kMaxContinuationBytes && isUtf8Continuation(text.at(lead)))
        --lead;
    if (lead < 0)
        return text;
    const auto b = static_cast<unsigned char>(text.at(lead));
    const qsizetype length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
    // Only a lead byte with too few continuation bytes after it is dropped; text that is not
    // UTF-8 stays as it is.
    return length > 1 && lead + length > text.size() ? text.left(lead) : text;
}

QByteArray rightTrimmed(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == ' ')
        --end;
    return text.left(end);
}

} // namespace tc
