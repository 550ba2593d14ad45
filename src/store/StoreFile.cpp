#include "store/StoreFile.h"

#include <QDir>
#include <QSaveFile>

namespace tc {

bool openStoreFile(QFile& file, const QString& path)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    // A read-only file in the store (copied from a CD, restored from a backup) must still
    // take our writes.
    if (file.exists())
        file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.open(QIODevice::ReadWrite);
}

void createFolder(const QString& path)
{
    QDir().mkpath(path);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void deleteStoreFile(const QString& path)
{
    QFile::remove(path);
}

bool moveStoreFile(const QString& from, const QString& to)
{
    deleteStoreFile(to);
    if (QFile::exists(from))
        QFile::rename(from, to);
    return !QFile::exists(from);
}

} // namespace tc
