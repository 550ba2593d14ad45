#pragma once
#include "store/ThumbSearch.h"

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tc {

// One search through the companion files on a thread of its own. It only reads files: what
// it finds is picked up by the window's thread, which alone changes what the window shows.
class SearchWorker {
public:
    struct Result {
        ThumbSearch::State state; // Found or Complete
        LibraryPlace match;       // when Found
    };

    // Starts at once. `finished` is called on the worker's thread when a result is ready;
    // never after the worker is destroyed. `pieceMs`: how long the worker looks before it
    // asks whether to stop.
    SearchWorker(QString dataFolder, QString text, LibraryPlace from, int pieceMs, std::function<void()> finished);
    // Stops the looking (within one piece) and waits for the thread.
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // The last group with clips that the worker has reached.
    [[nodiscard]] std::optional<LibraryPlace> groupReached() const;
    // Nothing while it looks.
    [[nodiscard]] std::optional<Result> result() const;

private:
    void run(const QString& dataFolder, const QString& text, LibraryPlace from, int pieceMs);

    std::function<void()> finished_;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::optional<LibraryPlace> groupReached_; // under mutex_
    std::optional<Result> result_;             // under mutex_
    std::thread thread_;                       // last: it starts once all else is there
};

} // namespace tc
