#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace tc {

struct App;

// The folders that hold what ships with the program (the help pages), searched in this order:
// the program's own folder, as in the build tree or a portable install, then the share folder
// of the install the program is in (<prefix>/share/tamberclips beside <prefix>/bin).
QStringList resourceFolders(const QString& programFolder = QCoreApplication::applicationDirPath());

// The file of a resource address ("Help/1.htm#upgrades": the part before '#') in the first of
// `folders` that holds it as a file. Nothing when none does.
std::optional<QString> findResource(const QString& address, const QStringList& folders);

// Opens an address of ProjectAddresses: one beginning with http:// or https:// in the web
// browser, any other as a resource in the desktop's program for web pages. A missing resource,
// no program for web pages or one that cannot be started is told to the user, who asked for
// the page and waits for it.
void openProjectAddress(App& app, const QString& address, const QStringList& folders = resourceFolders());

// Help page `page` (Help/<page>.htm) in the desktop's program for web pages, as above.
void openHelpPage(App& app, int page, const QStringList& folders = resourceFolders());

// The help window opened: quick help is switched on (kept with the next save of the
// settings), and the main window's quick-help panel shows in place of its "Minimize" button.
void helpWindowOpened(App& app);

} // namespace tc
