#pragma once
#include "platform/Clipboard.h"
#include "platform/FormatBlock.h"

#include <QHash>

#include <deque>
#include <memory>
#include <optional>

namespace tc {

// One format of a content read whole from its owner.
struct SnapshotFormat {
    // CF_TEXT, CF_DIB or CF_HDROP; 0 for a registered format, named by `name`.
    FormatId predefined = 0;
    QByteArray name;
    // Null when the content grew past kMaxContentBytes at this format, or when the owner refused
    // its secret hint: nothing was kept.
    std::shared_ptr<const FormatBlock> block;
    qint64 size = 0;
};

// The content of one owner of the clipboard, as it was when its owner took the clipboard.
struct ClipboardSnapshot {
    // The owner did not answer in time or went away while it was read: nothing can be trusted.
    bool failed = false;
    QList<SnapshotFormat> formats;
    // Where each format id is in `formats`, made at the first look on the program's thread
    // (ids of registered formats are given there): an owner of thousands of targets costs
    // one pass, not one for each format asked for.
    QHash<FormatId, qsizetype> index;
    // Failed because its bytes could not be kept in the scratch folder, not for its owner:
    // worth reading again.
    bool notKept = false;
    // Read once more on request (SelectionReader::readAgain), for a content that was not kept.
    bool again = false;
};

// The contents read but not yet marked, oldest first, at most kMaxWaitingContents.
class SnapshotQueue {
public:
    static constexpr std::size_t kCapacity = kMaxWaitingContents;

    void push(std::shared_ptr<ClipboardSnapshot> snapshot)
    {
        waiting_.push_back(std::move(snapshot));
        while (waiting_.size() > kCapacity)
            waiting_.pop_front();
    }
    std::shared_ptr<ClipboardSnapshot> oldest() const { return waiting_.empty() ? nullptr : waiting_.front(); }
    std::shared_ptr<ClipboardSnapshot> newest() const { return waiting_.empty() ? nullptr : waiting_.back(); }
    // Puts `snapshot` in the place of the newest one; false when none waits.
    bool replaceNewest(std::shared_ptr<ClipboardSnapshot> snapshot)
    {
        if (waiting_.empty())
            return false;
        waiting_.back() = std::move(snapshot);
        return true;
    }
    bool isEmpty() const { return waiting_.empty(); }
    // Lets `snapshot` go as seen, unless it was let go already; true when another waits.
    bool consume(const std::shared_ptr<ClipboardSnapshot>& snapshot)
    {
        if (!waiting_.empty() && waiting_.front() == snapshot)
            waiting_.pop_front();
        return !waiting_.empty();
    }

private:
    std::deque<std::shared_ptr<ClipboardSnapshot>> waiting_;
};

} // namespace tc
