#include "store/SearchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <io.h>
#include <windows.h>

namespace tc {

// The working folder: a name that is a whole path stays one.
SearchFolder::SearchFolder() : path_(QStringLiteral(".")) {}

SearchFolder::SearchFolder(const QString& path) : path_(QFileInfo(path).isDir() ? path : QString()) {}

SearchFolder::~SearchFolder() = default;

bool SearchFolder::isOpen() const
{
    return !path_.isNull();
}

bool SearchFolder::readWhole(const QByteArray& name, qint64 minSize, qint64 maxSize, QByteArray& bytes) const
{
    QFile file(QDir(path_).filePath(QFile::decodeName(name)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Names such as NUL, CON or COM1 are devices in any folder.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK)
        return false;
    const qint64 size = file.size();
    if (size < minSize || size > maxSize)
        return false;
    bytes.resize(qsizetype(size));
    // A file cut short while it was read is passed over, like any unreadable one.
    return file.read(bytes.data(), size) == size;
}

} // namespace tc
