#include "actions/Launcher.h"

#include "actions/CommandLine.h"
#include "platform/Shell.h"
#include "startup/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tc {

QString launcherProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lnch");
}

QString launcherDataPath(const App& app)
{
    return QDir(app.folders.app).filePath(QStringLiteral("lnch.dat"));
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

bool handToLauncher(App& app, const QByteArray& commandLine, const QString& workingFolder)
{
    if (commandLine.isEmpty())
        return false;
    const QString path = launcherDataPath(app);
    QFile file(path);
    // A read-only file left by someone else must not keep an old command in place.
    if (file.exists() && !(file.permissions() & QFile::WriteOwner))
        file.setPermissions(file.permissions() | QFile::WriteOwner);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(commandLine) != commandLine.size())
        return false;
    file.close();
    return app.platform.shell->startProgram(launcherProgram(), {path},
                                             workingFolder.isEmpty() ? app.folders.app : workingFolder);
}

} // namespace tc
