#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the input as bytes, and files to hand it to the readers
// that take a path.
namespace tc::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The folder of this process for the runs' files: made once, on a RAM disk when the machine
// has one (every run writes its files), removed at exit. Each run writes every file its reader
// looks for, or deletes it, so that nothing of an earlier run is read.
QString scratchFolder();

// Writes `bytes` as `name` in `folder`; returns its path. Stops the run when it cannot: a
// reader handed no file would be fuzzed for nothing.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes);

// Stops the run as a crash when an expectation of the reader does not hold, so that
// libFuzzer keeps the input.
void expect(bool condition, const char* what);

} // namespace tc::fuzz
