#include "actions/LinkActions.h"

#include "actions/LauncherCommandLine.h"
#include "actions/Launcher.h"
#include "actions/ProgramForType.h"
#include "columns/ActionButtonChoice.h"
#include "core/App.h"
#include "core/EditState.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace tc {
namespace {

// Hands the launcher a program found for a MIME type with one argument.
void openWithHandler(App& app, const QString& mimeType, const QString& argument)
{
    const std::optional<QString> program = app.platform.shell->programForMimeType(mimeType);
    if (program)
        handToLauncher(*app.platform.shell, app.folders, commandLineOf(*program, {argument}));
}

// Arguments typed after a program keep their own quoting, unless they name an existing file
// or folder: then they are that one path, blanks and all.
QByteArray argumentsOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && QFileInfo::exists(trimmed))
        return QByteArray::fromStdString(quoteArgument(trimmed.toStdString()));
    return text.toUtf8();
}

// The folder a program runs in: its own, when it is named by an absolute path to an existing
// folder; otherwise the launcher's usual one.
QString folderOfProgram(const QString& program)
{
    if (!QDir::isAbsolutePath(program))
        return {};
    const QFileInfo folder(QFileInfo(program).absolutePath());
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

} // namespace

void openWebAddress(App& app, const QString& address)
{
    QString url = address.trimmed();
    if (url.isEmpty())
        return;
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        url.prepend(QLatin1String("http://"));
    openWithHandler(app, QStringLiteral("x-scheme-handler/http"), url);
}

void writeEmailTo(App& app, const QString& address)
{
    QString mail = address.trimmed();
    if (mail.isEmpty())
        return;
    if (!mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        mail.prepend(QLatin1String("mailto:"));
    openWithHandler(app, QStringLiteral("x-scheme-handler/mailto"), mail);
}

void runCommandText(App& app, const QString& text)
{
    // Paths here are case-sensitive: the text keeps its letter case.
    const QString command = text.trimmed();
    if (command.isEmpty())
        return;
    const qsizetype end = programEnd(command.toLower());
    QString program;
    QByteArray line;
    if (end >= 0) {
        program = command.left(end);
        line = commandLineOf(program);
        const QString arguments = command.mid(end + 1);
        if (!line.isEmpty() && !arguments.trimmed().isEmpty())
            line += ' ' + argumentsOf(arguments);
    } else if (QFileInfo(command).isFile()) {
        program = command;
        line = commandLineOf(program);
    } else {
        // A command line as typed: its first word is the program.
        line = command.toUtf8();
        program = QString::fromStdString(splitCommandLine(line.toStdString()).front());
    }
    handToLauncher(*app.platform.shell, app.folders, line, folderOfProgram(program));
}

void openFileOrFolder(App& app, const QString& path)
{
    QString target = path.trimmed();
    if (target.size() > 1 && target.endsWith('/'))
        target.chop(1);
    const QFileInfo info(target);
    if (target.isEmpty() || !info.exists())
        return;
    if (info.isDir()) {
        openWithHandler(app, QStringLiteral("inode/directory"), info.absoluteFilePath());
        return;
    }
    const std::optional<QString> program = findProgramForType(*app.platform.shell, info.suffix());
    if (program)
        handToLauncher(*app.platform.shell, app.folders, commandLineOf(*program, {info.absoluteFilePath()}));
}

void linkButtonReleased(App& app, ActionButton which)
{
    const PreviewView& preview = app.edit.preview;
    switch (which) {
    case ActionButton::GoTo:
        // The whole address, which the preview label may show spread over lines.
        openWebAddress(app, preview.webAddress);
        break;
    case ActionButton::Email:
        writeEmailTo(app, preview.text);
        break;
    case ActionButton::Run:
        runCommandText(app, preview.text);
        break;
    case ActionButton::Open:
        openFileOrFolder(app, preview.text);
        break;
    default:
        break;
    }
}

} // namespace tc
