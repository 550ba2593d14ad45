#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tc::test {

// A fresh folder for one test, removed afterwards; paths end with '/'.
class TempFolder {
public:
    QString path() const { return dir_.path() + '/'; }
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const
    {
        const QString full = file(name);
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

private:
    QTemporaryDir dir_;
};

// Little-endian bytes for byte-level fixtures.
inline QByteArray le16(qint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); }
inline QByteArray le32(qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

} // namespace tc::test
