/*
 * Simulates the clipboard. content_ holds what readers see, and empty() starts a write into
 * pending_ that close() commits as this program's own content. setData() outside a write changes
 * content_ in place. Each read records whether it failed, for lastReadFailed() and
 * lastReadNotKept(). Queued copies from other programs come up one at a time, each only when the
 * content before it was marked while open.
 */
#include "platform/sim/SimClipboard.h"

#include <algorithm>
#include <utility>

namespace tc {

namespace {

// Format 1 holds text, which setText() stores with a trailing NUL.
constexpr FormatId kTextFormat = 1;

auto findFormat(SimClipboard::Content& content, FormatId format)
{
    return std::find_if(content.begin(), content.end(), [format](const auto& f) { return f.first == format; });
}

} // namespace

void SimClipboard::copyFromOtherProgram(const Content& content)
{
    // Replacing also clears the announced sizes, which belonged to the content before.
    replaceContent(content, false);
    if (changed_)
        changed_();
}

void SimClipboard::replaceContent(const Content& content, bool ours)
{
    content_ = content;
    ours_ = ours;
    announced_.clear();
}

bool SimClipboard::open()
{
    // Each failed open uses up one busy count: after setBusy(2), two open() calls fail and the
    // third succeeds.
    if (busyOpens_ > 0) {
        --busyOpens_;
        return false;
    }
    open_ = true;
    return true;
}

void SimClipboard::close()
{
    // Only a close after empty() commits; a close after setData() alone keeps content_ as changed
    // in place.
    if (writing_) {
        replaceContent(pending_, true);
        ++commitCount_;
    }
    pending_.clear();
    writing_ = false;
    open_ = false;
    // The flag is cleared either way, so one mark releases at most one queued copy, and none comes
    // up while the content is ours.
    if (std::exchange(markedWhileOpen_, false) && !ours_ && !waiting_.isEmpty())
        copyFromOtherProgram(waiting_.takeFirst());
}

bool SimClipboard::empty()
{
    // Like setData(), empty() needs the clipboard open.
    if (!open_)
        return false;
    pending_.clear();
    writing_ = true;
    return true;
}

void SimClipboard::noteRead(bool ownerFailed)
{
    // lostOnTheWayIn() is false for our own content and during a write, so setNotKept() hides only
    // other programs' content.
    lastReadNotKept_ = lostOnTheWayIn();
    lastReadFailed_ = ownerFailed || lastReadNotKept_;
}

QList<FormatId> SimClipboard::formats()
{
    noteRead(false); // the owner's list of formats always arrives here
    QList<FormatId> ids;
    if (open_ && !lastReadNotKept_) {
        for (const auto& [format, bytes] : visible())
            ids.append(format);
    }
    return ids;
}

bool SimClipboard::isAvailable(FormatId format)
{
    const Content& content = visible();
    return std::any_of(content.begin(), content.end(), [format](const auto& f) { return f.first == format; });
}

std::optional<QByteArray> SimClipboard::data(FormatId format)
{
    noteRead(readFailure_);
    // An announced format gives nothing even when its bytes exist, so dataSize() and data()
    // disagree as they would with such an owner.
    if (!open_ || lastReadFailed_ || announced_.contains(format))
        return std::nullopt;
    for (const auto& [id, bytes] : visible()) {
        if (id == format)
            return bytes;
    }
    return std::nullopt;
}

std::optional<qint64> SimClipboard::dataSize(FormatId format)
{
    if (announced_.contains(format))
        return announced_.value(format);
    for (const auto& [id, bytes] : visible()) {
        if (id == format)
            return bytes.size();
    }
    return std::nullopt;
}

bool SimClipboard::streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink)
{
    // Small pieces, so that a reader that joins them wrongly shows it in a test.
    constexpr qsizetype kPiece = 7;
    const std::optional<QByteArray> bytes = data(format);
    if (!bytes)
        return false;
    for (qsizetype at = 0; at < bytes->size(); at += kPiece) {
        // For example, 20 bytes go out as 7, 7 and 6; a false from sink stops at once.
        if (!sink(QByteArrayView(*bytes).sliced(at, std::min(kPiece, bytes->size() - at))))
            return false;
    }
    return true;
}

bool SimClipboard::setData(FormatId format, const QByteArray& bytes)
{
    if (!open_ || format == 0)
        return false;
    Content& target = writing_ ? pending_ : content_;
    // A setData() outside a write marks the content already there; inside a write it is part of
    // the new content and does not count.
    markedWhileOpen_ = markedWhileOpen_ || !writing_;
    const auto it = findFormat(target, format);
    if (it != target.end())
        it->second = bytes;
    else
        target.append({format, bytes});
    return true;
}

bool SimClipboard::setText(const QByteArray& text)
{
    // Takes effect at once, without open(), and counts as a commit.
    replaceContent({{kTextFormat, text + '\0'}}, true);
    ++commitCount_;
    return true;
}

bool SimClipboard::waitUntilRead(int /*timeoutMs*/)
{
    ++readWaitCount_;
    // Our content is read at once, so this is true; it is false while another program's content is
    // up.
    return ours_;
}

} // namespace tc
