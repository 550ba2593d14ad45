#pragma once
#include <QTimer>

namespace tc {

// The browsing panel's state. Owned by mainwindow/ (browsing).
struct BrowseState {
    // Steps the group of the browsing panel once per interval while it plays.
    QTimer videoTimer;
};

} // namespace tc
