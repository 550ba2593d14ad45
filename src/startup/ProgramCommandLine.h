#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tc {

struct CommandLine {
    QString appFolder;  // empty: the default place
    QString listColumn; // empty: start the program
    bool help = false;
    bool version = false;
    bool modemPorts = false; // print which device each modem port "Com n" is
    std::optional<bool> autostart; // --autostart on|off: start with the desktop session or not
    QString instanceCommand; // not empty: the line to send to the running copy
    QString error; // not empty: the arguments were wrong
};

CommandLine parseCommandLine(const QStringList& arguments);
QString usageText();
// True when the arguments ask for something that needs no window (help, version, a listing,
// the autostart switch).
bool needsNoWindow(int argc, char** argv);

} // namespace tc
