#pragma once
#include "platform/wayland/BackendChoice.h"
#include "platform/wayland/MimeMapping.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct wl_display;

namespace tc {

// A selection as read off the compositor, in the owner's MIME types.
struct SelectionSnapshot {
    QList<ReceivedMime> blocks;
    // The owner did not answer in time, or went away: the content cannot be trusted.
    bool failed = false;
    // Failed because its bytes could not be kept (the scratch folder could not be written), not
    // for its owner: it can be read again while it is the selection.
    bool notKept = false;
    // Read once more on request (DataControlSession::readAgain); failed when the selection
    // changed meanwhile.
    bool again = false;
    // More than kMaxContentBytes in all: the blocks are listed empty.
    bool tooLarge = false;
    // The selection we set ourselves; it is not read back.
    bool ours = false;
    // The selection that was there when the session started.
    bool initial = false;
};

// What the compositor offers, asked on a connection of its own; nothing when it cannot be
// reached.
[[nodiscard]] std::optional<WaylandGlobals> probeWaylandGlobals();

// A connection of its own to the compositor, on a thread of its own, that reads every new
// selection as soon as it is set (data-control) and serves the selection we set. The window's
// thread never waits for another program.
class DataControlSession {
public:
    using SelectionHandler = std::function<void(SelectionSnapshot)>;

    // Nothing when the compositor cannot be reached or offers no data-control. `handler` is
    // called on the session's thread.
    [[nodiscard]] static std::unique_ptr<DataControlSession> start(SelectionHandler handler);
    ~DataControlSession();
    DataControlSession(const DataControlSession&) = delete;
    DataControlSession& operator=(const DataControlSession&) = delete;

    // Makes `content` the selection, served until another program sets one.
    void setSelection(QList<MimeBlock> content);
    // Reads the selection that came `notKept` last once more, on the session's thread, and hands
    // it over marked `again`.
    void readAgain();
    // How many requests for the data of the selection we set last have been served.
    [[nodiscard]] int servedCount() const { return served_->load(); }
    // The same count, for a reader that may outlive the session.
    [[nodiscard]] std::shared_ptr<const std::atomic<int>> servedCounter() const { return served_; }

    struct State;

private:
    explicit DataControlSession(std::unique_ptr<State> state);
    void run();
    void wake();

    std::unique_ptr<State> state_;
    std::mutex mutex_;
    std::optional<QList<MimeBlock>> pending_;
    std::shared_ptr<std::atomic<int>> served_ = std::make_shared<std::atomic<int>>(0);
    std::atomic<bool> stopping_{false};
    std::atomic<bool> again_{false};
    std::thread thread_;
};

} // namespace tc
