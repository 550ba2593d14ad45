/*
 * Helpers shared by the fuzz targets: one scratch folder per process, made on first use, a file
 * writer and an expectation check. Each failure prints a line starting with "fuzz:" to stderr and
 * aborts, so libFuzzer records it as a crash.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace tc::fuzz {

namespace {

QTemporaryDir& processFolder()
{
    // A function-local static, so the folder is made once; /dev/shm is used only when it is a
    // writable directory.
    static QTemporaryDir folder = [] {
        const QString shm = QStringLiteral("/dev/shm");
        const QString parent = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
        return QTemporaryDir(parent + QStringLiteral("/tc-fuzz-XXXXXX"));
    }();
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder: %s\n", qPrintable(folder.errorString()));
        std::abort();
    }
    return folder;
}

} // namespace

QString scratchFolder()
{
    return processFolder().path();
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // A failed open and a short write both stop the run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void expect(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: expectation failed: %s\n", what);
        std::abort();
    }
}

} // namespace tc::fuzz
