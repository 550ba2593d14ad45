#include "window/SearchWorker.h"

namespace tc {

SearchWorker::SearchWorker(QString dataFolder, QString text, LibraryPlace from, int pieceMs,
                           std::function<void()> finished)
    : finished_(std::move(finished)),
      thread_([this, dataFolder = std::move(dataFolder), text = std::move(text), from, pieceMs] {
          run(dataFolder, text, from, pieceMs);
      })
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
    return groupReached_;
}

std::optional<SearchWorker::Result> SearchWorker::result() const
{
    const std::lock_guard lock(mutex_);
    return result_;
}

void SearchWorker::run(const QString& dataFolder, const QString& text, LibraryPlace from, int pieceMs)
{
    ThumbSearch search(dataFolder, text, from);
    while (!stop_) {
        const ThumbSearch::State state = search.lookUntil(QDeadlineTimer(pieceMs));
        const std::lock_guard lock(mutex_);
        groupReached_ = search.groupReached();
        if (state != ThumbSearch::State::Looking) {
            result_ = Result{state, search.place()};
            break;
        }
    }
    if (!stop_)
        finished_();
}

} // namespace tc
