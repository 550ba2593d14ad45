#pragma once
#include <QString>
#include <QStringList>

namespace tc {

class Shell;
struct StoreFolders;

// The launcher executable: beside our own (the build, a portable copy), else where an
// install puts it (see launcherProgramIn).
QString launcherProgram();
// The launcher for a program that lives in `programFolder`: `programFolder`/lnch when that
// exists, else `programFolder`/../lib/tamberclips/lnch when that exists, else the first
// (so that a failure names the place we looked first).
QString launcherProgramIn(const QString& programFolder);
// The file that hands the launcher its command line: lnch.dat in the AppFolder.
QString launcherDataPath(const StoreFolders& folders);

// The command line of a program and its arguments, each of which the launcher gets back as
// exactly one argument. Empty when the program cannot be written (see quoteProgram).
QByteArray commandLineOf(const QString& program, const QStringList& arguments = {});

// Writes `commandLine` as the whole of lnch.dat (a longer older command never remains) and
// starts the launcher in `workingFolder` (the AppFolder when empty) with the file's path as
// its argument. False when the file cannot be written or the launcher not started.
bool handToLauncher(Shell& shell, const StoreFolders& folders, const QByteArray& commandLine,
                    const QString& workingFolder = {});

} // namespace tc
