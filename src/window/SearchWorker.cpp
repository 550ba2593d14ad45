/*
 * Searches the libraries from a given place on two threads that share a counter of libraries, each
 * thread taking the next library and looking through it in pieces of pieceMs. Between pieces each
 * thread checks stop_ and whether an earlier library has already matched. firstMatchLibrary_ holds
 * the lowest library with a match and is only ever lowered, so libraries after it are skipped. The
 * destructor sets stop_ and joins the thread, and finished_ is not called when stop_ is already
 * set once both threads are done.
 */
#include "window/SearchWorker.h"

#include <algorithm>

namespace tc {

SearchWorker::SearchWorker(QString dataFolder, const QString& text, LibraryPlace from, int pieceMs,
                           std::function<void()> finished)
    : dataFolder_(std::move(dataFolder)), text_(text), from_(from), pieceMs_(pieceMs),
      finished_(std::move(finished)), nextLibrary_(from.library), thread_([this] { run(); })
{
}

SearchWorker::~SearchWorker()
{
    stop_ = true;
    thread_.join();
}

std::optional<LibraryPlace> SearchWorker::groupReached() const
{
    const std::lock_guard lock(mutex_);
    std::optional<LibraryPlace> first;
    for (const std::optional<LibraryPlace>& reached : reached_)
        if (reached && (!first || reached->library < first->library))
            first = reached;
    return first;
}

std::optional<SearchWorker::Result> SearchWorker::result() const
{
    const std::lock_guard lock(mutex_);
    return result_;
}

void SearchWorker::run()
{
    matcher_.emplace(text_);
    std::thread helper([this] { searchLibraries(1); });
    searchLibraries(0);
    helper.join();
    if (stop_)
        return;
    {
        const std::lock_guard lock(mutex_);
        const int library = firstMatchLibrary_;
        // A library below kLibraries had its match stored under this same mutex before
        // firstMatchLibrary_ was lowered to it.
        result_ = library < kLibraries ? Result{ThumbSearch::State::Found, *firstMatch_[size_t(library)]}
                                       : Result{ThumbSearch::State::Complete, {}};
    }
    finished_();
}

void SearchWorker::searchLibraries(int thread)
{
    while (!stop_) {
        const int library = nextLibrary_++;
        // The post-increment hands each library to only one of the two threads.
        if (library >= kLibraries || library > firstMatchLibrary_)
            break;
        // Only the library the search starts in goes on from the saved place; every later library
        // starts at group 0, slot 0.
        const LibraryPlace start = library == from_.library ? from_ : LibraryPlace{library, 0, 0};
        ThumbSearch search(dataFolder_, *matcher_, start, library + 1);
        ThumbSearch::State state = ThumbSearch::State::Looking;
        // A match in an earlier library makes this one's needless.
        while (state == ThumbSearch::State::Looking && !stop_ && library <= firstMatchLibrary_) {
            state = search.lookUntil(QDeadlineTimer(pieceMs_));
            const std::lock_guard lock(mutex_);
            reached_[size_t(thread)] = search.groupReached();
        }
        if (state == ThumbSearch::State::Found) {
            const std::lock_guard lock(mutex_);
            firstMatch_[size_t(library)] = search.place();
            int first = firstMatchLibrary_;
            // Lowers the shared value only while this library is smaller; on failure first is
            // reloaded, so a lower value written by the other thread ends the loop.
            while (library < first && !firstMatchLibrary_.compare_exchange_weak(first, library)) {
            }
        }
    }
}

} // namespace tc
