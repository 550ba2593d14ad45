#pragma once
#include <QString>

namespace tc {

// Where the help and about windows send the user, kept here and nowhere else. The program has
// no web presence of its own: its site, forum and upgrades notes are sections of the help pages
// installed with it (a path under the program's resources, opened in the desktop's program for
// web pages), and support mail goes to the machine's administrator. An address that begins
// with http:// or https:// would open in the web browser instead.
struct ProjectAddresses {
    QString webSite = QStringLiteral("Help/1.htm");
    QString userForum = QStringLiteral("Help/1.htm#support");
    QString upgrades = QStringLiteral("Help/1.htm#upgrades");
    QString supportMail = QStringLiteral("root@localhost");
};

inline const ProjectAddresses& projectAddresses()
{
    static const ProjectAddresses addresses;
    return addresses;
}

// The help page `page` (1 the pictorial help, 2 the getting-started tour) as an address.
inline QString helpPageAddress(int page)
{
    return QStringLiteral("Help/%1.htm").arg(page);
}

} // namespace tc
