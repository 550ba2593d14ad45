#include "actions/HelpActions.h"

#include "actions/Launcher.h"
#include "actions/LinkActions.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/ProjectAddresses.h"
#include "platform/Shell.h"
#include "platform/UserNotice.h"
#include "store/SettingsRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tc {
namespace {

constexpr char kWebPageType[] = "text/html";

bool isWebAddress(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void tell(App& app, const QString& text)
{
    app.platform.notice->message(applicationTitle(), text);
}

} // namespace

QStringList resourceFolders(const QString& programFolder)
{
    const QDir program(programFolder);
    return {program.absolutePath(), QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/tamberclips")))};
}

std::optional<QString> findResource(const QString& address, const QStringList& folders)
{
    const QString relative = address.section(QLatin1Char('#'), 0, 0);
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return std::nullopt;
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder).filePath(relative));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return std::nullopt;
}

void openProjectAddress(App& app, const QString& address, const QStringList& folders)
{
    if (isWebAddress(address)) {
        openWebAddress(app, address);
        return;
    }
    const std::optional<QString> file = findResource(address, folders);
    const QString relative = address.section(QLatin1Char('#'), 0, 0);
    if (!file) {
        tell(app, QStringLiteral("The help page %1 is missing: it was looked for in %2.")
                      .arg(relative, folders.join(QLatin1String(" and "))));
        return;
    }
    const std::optional<QString> program = app.platform.shell->programForMimeType(QLatin1String(kWebPageType));
    if (!program) {
        tell(app, QStringLiteral("No program is set to show web pages (%1) on this desktop, so %2 cannot be opened.")
                      .arg(QLatin1String(kWebPageType), *file));
        return;
    }
    // A plain path suits any program for web pages; a section needs the page's address.
    QString argument = *file;
    const QString section = address.section(QLatin1Char('#'), 1);
    if (!section.isEmpty()) {
        QUrl url = QUrl::fromLocalFile(*file);
        url.setFragment(section);
        argument = url.toString(QUrl::FullyEncoded);
    }
    if (!handToLauncher(*app.platform.shell, app.folders, commandLineOf(*program, {argument})))
        tell(app, QStringLiteral("%1 could not be started to open %2.").arg(*program, *file));
}

void openHelpPage(App& app, int page, const QStringList& folders)
{
    openProjectAddress(app, helpPageAddress(page), folders);
}

void helpWindowOpened(App& app)
{
    app.settings.quickHelpOff = 0;
    app.edit.quickHelpShown = true;
}

} // namespace tc
