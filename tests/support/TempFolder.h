#pragma once
#include "support/FileBytes.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace tc::test {

// A fresh folder for one test, removed afterwards; paths end with '/'.
class TempFolder {
public:
    QString path() const { return dir_.path() + '/'; }
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const { writeFile(file(name), bytes); }
    QByteArray read(const QString& name) const { return readFile(file(name)); }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

private:
    QTemporaryDir dir_;
};

} // namespace tc::test
