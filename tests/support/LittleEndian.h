#pragma once
#include <QByteArray>
#include <QtEndian>

namespace tc::test {

// Little-endian bytes of a 16- or 32-bit value, for byte-level fixtures of the store's files
// and of the desktop's formats; a negative value gives its two's complement.
inline QByteArray le16(quint16 v)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

inline QByteArray le32(quint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

} // namespace tc::test
