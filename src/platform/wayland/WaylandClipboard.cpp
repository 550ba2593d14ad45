#include "platform/wayland/WaylandClipboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

namespace tc {

std::unique_ptr<WaylandClipboard> WaylandClipboard::start()
{
    std::unique_ptr<WaylandClipboard> clipboard(new WaylandClipboard());
    WaylandClipboard* self = clipboard.get();
    clipboard->session_ = DataControlSession::start([self](SelectionSnapshot snapshot) {
        QMetaObject::invokeMethod(
            &self->context_, [self, snapshot = std::move(snapshot)] { self->receive(snapshot); },
            Qt::QueuedConnection);
    });
    if (!clipboard->session_)
        return nullptr;
    return clipboard;
}

WaylandClipboard::~WaylandClipboard()
{
    // The session's thread ends before the context its news go to.
    session_.reset();
}

void WaylandClipboard::receive(const SelectionSnapshot& snapshot)
{
    if (snapshot.ours) {
        // Already current: commit() made it so. Content we put out without the marker is
        // new content all the same.
        if (!current_.marked)
            tellChanged();
        return;
    }
    if (snapshot.again) {
        receiveAgain(snapshot);
        return;
    }
    // A password is never kept, and counts as seen.
    if (isSecret(snapshot.blocks))
        return;
    Content content = contentOf(snapshot);
    // What was on the clipboard before the program started counts as seen, as it does when the
    // start-up marks it: it may arrive after the start-up looked. So does content with no type
    // worth reading: the capture finds nothing in it to mark, and it would hold up every copy
    // behind it.
    if (snapshot.initial || (!content.failed && content.formats.isEmpty())) {
        content.marked = true;
        current_ = std::move(content);
        return;
    }
    waiting_.push_back(std::move(content));
    if (waiting_.size() > kMaxWaitingContents) {
        waiting_.pop_front();
        // Marking the content shown must not let the next one go unseen.
        shownWaiting_ = false;
    }
    tellChanged();
}

WaylandClipboard::Content WaylandClipboard::contentOf(const SelectionSnapshot& snapshot)
{
    Content content;
    content.failed = snapshot.failed;
    content.notKept = snapshot.notKept;
    content.tooLarge = snapshot.tooLarge;
    if (!snapshot.failed) {
        std::optional<QList<HeldFormat>> formats = formatsFromMime(snapshot.blocks, registered_);
        content.failed = !formats;
        content.formats = std::move(formats).value_or(QList<HeldFormat>());
    }
    return content;
}

void WaylandClipboard::receiveAgain(const SelectionSnapshot& snapshot)
{
    // A newer content came meanwhile: the one read again was let go with it.
    if (waiting_.empty() || !waiting_.back().notKept)
        return;
    Content content = contentOf(snapshot);
    // Still not kept: it waits for the capture's next try.
    if (content.notKept)
        return;
    // Kept now, or gone with its selection (failed): the capture takes it or lets it go.
    waiting_.back() = std::move(content);
    tellChanged();
}

void WaylandClipboard::tellChanged()
{
    QMetaObject::invokeMethod(
        &context_, [this] { if (changed_) changed_(); }, Qt::QueuedConnection);
}

const WaylandClipboard::Content& WaylandClipboard::looked()
{
    if (shown_)
        return *shown_;
    return waiting_.empty() ? current_ : waiting_.front();
}

bool WaylandClipboard::canReadAgain(const Content& content) const
{
    // Only the newest content's selection can still be there.
    const bool newest = waiting_.size() == 1 && (!shown_ || shownWaiting_);
    return content.notKept && newest;
}

void WaylandClipboard::noteRead(const Content& content)
{
    lastReadFailed_ = content.failed;
    lastReadNotKept_ = canReadAgain(content);
}

const HeldFormat* WaylandClipboard::find(FormatId format)
{
    const Content& content = looked();
    noteRead(content);
    for (const HeldFormat& block : content.formats) {
        if (block.format == format)
            return &block;
    }
    return nullptr;
}

bool WaylandClipboard::open()
{
    if (!shown_) {
        shownWaiting_ = !waiting_.empty();
        shown_ = looked();
    }
    return true;
}

void WaylandClipboard::close()
{
    // A content that could not be kept and was left unmarked is read again while it is still
    // the selection.
    if (shown_ && canReadAgain(*shown_))
        session_->readAgain();
    if (writing_)
        commit(*writing_);
    writing_.reset();
    shown_.reset();
    shownWaiting_ = false;
}

bool WaylandClipboard::empty()
{
    if (!shown_)
        return false;
    writing_ = QList<FormatBytes>();
    return true;
}

QList<FormatId> WaylandClipboard::formats()
{
    if (!shown_)
        return {};
    noteRead(*shown_);
    QList<FormatId> ids;
    for (const HeldFormat& block : shown_->formats)
        ids.append(block.format);
    return ids;
}

bool WaylandClipboard::isAvailable(FormatId format)
{
    if (formatName(format) == kMarkerMime)
        return looked().marked;
    return find(format) != nullptr;
}

const FormatBlock* WaylandClipboard::shownBlock(FormatId format)
{
    if (!shown_)
        return nullptr;
    const HeldFormat* held = find(format);
    if (!held || looked().tooLarge)
        return nullptr;
    return held->block.get();
}

std::optional<QByteArray> WaylandClipboard::data(FormatId format)
{
    const FormatBlock* block = shownBlock(format);
    if (!block)
        return std::nullopt;
    return block->bytes();
}

std::optional<qint64> WaylandClipboard::dataSize(FormatId format)
{
    const HeldFormat* held = find(format);
    if (!held)
        return std::nullopt;
    return looked().tooLarge ? kMaxContentBytes + 1 : held->block->size();
}

bool WaylandClipboard::streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink)
{
    const FormatBlock* block = shownBlock(format);
    return block && block->stream(sink);
}

std::shared_ptr<const FormatBlock> WaylandClipboard::block(FormatId format)
{
    return shownBlock(format) ? find(format)->block : nullptr;
}

bool WaylandClipboard::setData(FormatId format, const QByteArray& bytes)
{
    if (!shown_)
        return false;
    if (!writing_ && formatName(format) == kMarkerMime) {
        // Another program's content stays its own; we remember that it was seen.
        shown_->marked = true;
        if (!shownWaiting_) {
            current_.marked = true;
            return true;
        }
        shownWaiting_ = false;
        waiting_.pop_front();
        current_ = *shown_;
        if (!waiting_.empty())
            tellChanged();
        return true;
    }
    if (!writing_) {
        // A format added to content we put out goes out again with it at close().
        if (!shown_->ours)
            return false;
        QList<FormatBytes> formats;
        for (const HeldFormat& held : shown_->formats) {
            std::optional<QByteArray> bytes = held.block->bytes();
            if (!bytes)
                return false;
            formats.append({held.format, std::move(*bytes)});
        }
        writing_ = std::move(formats);
    }
    writing_->removeIf([format](const FormatBytes& block) { return block.format == format; });
    writing_->append({format, bytes});
    return true;
}

void WaylandClipboard::commit(const QList<FormatBytes>& formats)
{
    const FormatId marker = registered_.id(kMarkerMime);
    Content content{{}, false, false, false, false, true};
    for (const FormatBytes& block : formats) {
        // Our own bytes stay in memory, shared with what the session serves.
        content.formats.append({block.format, std::make_shared<const FormatBlock>(block.bytes)});
        content.marked = content.marked || block.format == marker;
    }
    current_ = std::move(content);
    session_->setSelection(mimeFromFormats(formats, registered_));
}

bool WaylandClipboard::setText(const QByteArray& text)
{
    commit({{1, text + '\0'}});
    return true;
}

std::function<bool()> WaylandClipboard::contentReadCheck() const
{
    return [served = session_->servedCounter()] { return served->load() > 0; };
}

bool WaylandClipboard::waitUntilRead(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (session_->servedCount() == 0 && !timer.hasExpired(timeoutMs)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    return session_->servedCount() > 0;
}

} // namespace tc
