/*
 * Drives LibrarySweep with one single-shot timer: two seconds after start() the first folder is
 * tidied, then each further folder 10 ms after the previous tidy has finished, until step()
 * reports that none is left.
 */
#include "startup/LibrarySweep.h"

#include "core/App.h"
#include "store/StorePaths.h"
#include "store/StoreTidy.h"

namespace tc {

constexpr int kFirstStepMs = 2000;
constexpr int kStepMs = 10;

LibrarySweep::LibrarySweep(App& app) : app_(app)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (step())
            timer_.start(kStepMs);
    });
}

void LibrarySweep::start()
{
    timer_.start(kFirstStepMs);
}

bool LibrarySweep::step()
{
    if (next_ >= kLibraries)
        return false;
    app_.libraryUpkeep.tidy(libraryFolderOf(app_.folders.data, next_++));
    return next_ < kLibraries;
}

} // namespace tc
