#pragma once
#include <QString>

namespace tc {

// Where the store is, and the system code its file lists are written under. Set once when
// the store is prepared.
struct StoreFolders {
    QString app;       // the AppFolder: settings and program-wide files
    QString data;      // the DataFolder: root of all clip data
    QString clipboard; // DataFolder + "Clips/"
    QString osCode;    // of this system, as the store's file lists record it
};

} // namespace tc
