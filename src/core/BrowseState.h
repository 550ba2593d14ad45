#pragma once
#include <QTimer>

namespace tc {

// The browsing panel's state. Owned by window/ (browsing).
struct BrowseState {
    // Steps the group of the browsing panel once per interval while it plays.
    QTimer videoTimer;
};

} // namespace tc
