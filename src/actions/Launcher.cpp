#include "actions/Launcher.h"

#include "actions/LauncherCommandLine.h"
#include "core/StoreFolders.h"
#include "platform/Shell.h"
#include "store/StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tc {

QString launcherProgram()
{
    return launcherProgramIn(QCoreApplication::applicationDirPath());
}

QString launcherProgramIn(const QString& programFolder)
{
    const QDir folder(programFolder);
    const QString beside = folder.filePath(QStringLiteral("lnch"));
    // An install keeps its helper programs out of bin/ (see packaging/CMakeLists.txt).
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("../lib/tamberclips/lnch")));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

QString launcherDataPath(const StoreFolders& folders)
{
    return QDir(folders.app).filePath(QStringLiteral("lnch.dat"));
}

QByteArray commandLineOf(const QString& program, const QStringList& arguments)
{
    const std::optional<std::string> first = quoteProgram(program.toStdString());
    if (!first)
        return {};
    QByteArray line = QByteArray::fromStdString(*first);
    for (const QString& argument : arguments)
        line += ' ' + QByteArray::fromStdString(quoteArgument(argument.toStdString()));
    return line;
}

bool handToLauncher(Shell& shell, const StoreFolders& folders, const QByteArray& commandLine, const QString& workingFolder)
{
    if (commandLine.isEmpty())
        return false;
    const QString path = launcherDataPath(folders);
    // Replaced whole, also a read-only file left by someone else: a command cut short by a
    // full disk must never run.
    if (!writeWholeFile(path, commandLine))
        return false;
    return shell.startProgram(launcherProgram(), {path},
                                             workingFolder.isEmpty() ? folders.app : workingFolder);
}

} // namespace tc
