#pragma once
#include <QSize>
#include <QString>

namespace tc {

struct App;
class Clock;

// Where the program keeps its settings: the folder given on the command line; else the
// executable's folder when it holds a settings file (a portable install); else the user's
// data folder.
QString resolveAppFolder(const QString& commandLineFolder, const QString& executableFolder,
                         const QString& userDataFolder);

// The running program's upkeep of the store prepared, before any column is read: a change of
// clip files that a crash cut short is finished, leftovers of interrupted captures and writes
// go, and a store from an earlier version becomes private. Of the folders the window shows at
// once only: a library folder is tidied when it is first opened (LibraryUpkeep) or by the
// LibrarySweep after the start. Not for a listing, which only reads the store.
void tidyStore(App& app);

// True when the main window fits on the screen.
bool mainWindowFitsScreen(App& app);

// How long the program should wait for a program it started, from how long this machine
// takes to count to a million.
int delayBaseFor(qint64 countingMs);
int calibrateDelayBase(const Clock& clock);

} // namespace tc
