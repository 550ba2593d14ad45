#pragma once
#include "store/ThumbMatcher.h"
#include "store/ThumbSearch.h"

#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tc {

// One search through the companion files, on threads of its own. It only reads files: what
// it finds is picked up by the window's thread, which alone changes what the window shows.
// Two threads each take the next library in turn, so that one reads while the other waits on
// the disk or the other core; the match is the first in the order of the walk all the same,
// as a library is only passed for a match once every library before it is done.
class SearchWorker {
public:
    struct Result {
        ThumbSearch::State state; // Found or Complete
        LibraryPlace match;       // when Found
    };

    // Starts at once. `finished` is called on a worker's thread when the result is ready;
    // never after the worker is destroyed. `pieceMs`: how long a thread looks before it asks
    // whether to stop.
    SearchWorker(QString dataFolder, const QString& text, LibraryPlace from, int pieceMs, std::function<void()> finished);
    // Stops the looking (within one piece) and waits for the threads.
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // The first group with clips that a thread has reached, of those being searched.
    [[nodiscard]] std::optional<LibraryPlace> groupReached() const;
    // Nothing while it looks.
    [[nodiscard]] std::optional<Result> result() const;

private:
    static constexpr int kThreads = 2;

    void run();
    void searchLibraries(int thread);

    const QString dataFolder_;
    const QString text_;
    // Made on the worker's thread: for a text without ASCII it takes a few milliseconds.
    std::optional<ThumbMatcher> matcher_;
    const LibraryPlace from_;
    const int pieceMs_;
    std::function<void()> finished_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> nextLibrary_;
    // The first library with a match so far; libraries after it need no more looking.
    std::atomic<int> firstMatchLibrary_ = kLibraries;
    mutable std::mutex mutex_;
    std::array<std::optional<LibraryPlace>, kThreads> reached_;       // under mutex_
    std::array<std::optional<LibraryPlace>, kLibraries> firstMatch_{}; // under mutex_
    std::optional<Result> result_;                                     // under mutex_
    std::thread thread_; // last: it starts once all else is there
};

} // namespace tc
