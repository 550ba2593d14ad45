#pragma once
#include <QTimer>

namespace tc {

struct App;

// Tidies, after the start, the library folders that the user has not opened (see
// LibraryUpkeep), so that every leftover of an interrupted write goes in the end and every
// folder becomes private. One folder at a time on the window's thread: none of the program's
// own writes runs beside a tidy, and the window waits for one folder's listing at most.
class LibrarySweep {
public:
    explicit LibrarySweep(App& app);

    // Begins once the window has had its first seconds to itself.
    void start();
    // Tidies the next library folder of the DataFolder in use; false when none is left.
    bool step();

private:
    App& app_;
    int next_ = 0;
    QTimer timer_;
};

} // namespace tc
