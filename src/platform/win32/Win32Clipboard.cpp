#include "platform/win32/Win32Clipboard.h"

#include "platform/EventPause.h"
#include "platform/win32/ClipboardContent.h"
#include "platform/win32/ClipboardListener.h"
#include "platform/win32/ClipboardOpen.h"
#include "platform/win32/FormatNames.h"
#include "platform/win32/MessageWindow.h"

#include <QMetaObject>

#include <cstring>
#include <utility>

namespace tc {

namespace {

constexpr FormatId kTextFormat = 1; // CF_TEXT

// Offers a format whose data is rendered when a program asks for it.
bool offerDelayed(FormatId format)
{
    SetLastError(ERROR_SUCCESS);
    return SetClipboardData(format, nullptr) != nullptr || GetLastError() == ERROR_SUCCESS;
}

// A movable block holding the format's bytes, or null when it cannot be had.
HGLOBAL globalBlock(const ContentFormat& format)
{
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(format.size));
    if (!handle)
        return nullptr;
    auto* bytes = static_cast<char*>(GlobalLock(handle));
    qint64 at = 0;
    const bool copied = bytes && format.block && format.block->stream([&](QByteArrayView piece) {
        std::memcpy(bytes + at, piece.data(), size_t(piece.size()));
        at += piece.size();
        return true;
    });
    if (bytes)
        GlobalUnlock(handle);
    if (!copied || at != format.size) {
        GlobalFree(handle);
        return nullptr;
    }
    return handle;
}

} // namespace

Win32Clipboard::Win32Clipboard()
    : marker_(registerFormatName(kMarkerFormat))
{
    renderer_ = std::make_unique<MessageWindow>([this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        switch (message) {
        case WM_RENDERFORMAT:
            render(FormatId(wParam));
            return 0;
        case WM_RENDERALLFORMATS:
            renderAll();
            return 0;
        case WM_DESTROYCLIPBOARD:
            // Another content replaced ours: nothing is left to serve.
            ours_.reset();
            return 0;
        default:
            return std::nullopt;
        }
    });
    listener_ = ClipboardListener::start([this](std::shared_ptr<ClipboardContent> content) {
        QMetaObject::invokeMethod(&receiver_, [this, content] { receive(content); }, Qt::QueuedConnection);
    });
}

Win32Clipboard::~Win32Clipboard()
{
    // The listener stops before the queue it fills goes.
    listener_.reset();
    if (std::exchange(held_, false))
        CloseClipboard();
    // Our content goes to the system whole before the window that serves it (the system's
    // WM_RENDERALLFORMATS would come while the window is half gone).
    renderAll();
    renderer_.reset();
}

void Win32Clipboard::render(FormatId format)
{
    const ContentFormat* found = ours_ ? ours_->content->find(format) : nullptr;
    if (!found)
        return;
    ++reads_->count;
    HGLOBAL handle = globalBlock(*found);
    // The system owns the block once it took it.
    if (handle && !SetClipboardData(format, handle)) {
        GlobalFree(handle);
        qWarning("The clipboard did not take the data of format %u", format);
    }
}

void Win32Clipboard::renderAll()
{
    if (!ours_ || !renderer_ || !openClipboardRetrying(renderer_->handle()))
        return;
    if (GetClipboardOwner() == renderer_->handle()) {
        const int reads = reads_->count;
        for (const ContentFormat& format : ours_->content->formats)
            render(format.id);
        reads_->count = reads;
    }
    CloseClipboard();
}

void Win32Clipboard::receive(std::shared_ptr<ClipboardContent> content)
{
    if (content->again) {
        // A content that was not kept, read once more: it takes its own place, unless a newer
        // content came meanwhile. Failing again, it waits for the capture's next try.
        if (waiting_.empty() || !waiting_.back()->notKept || content->notKept)
            return;
        waiting_.back() = std::move(content);
    } else {
        waiting_.push_back(std::move(content));
        while (waiting_.size() > kMaxWaitingContents)
            waiting_.pop_front();
    }
    if (open_)
        changedWhileOpen_ = true;
    else
        tellChanged();
}

void Win32Clipboard::tellChanged()
{
    if (changed_)
        changed_();
}

// Told from the event loop, so that the handler never runs inside the one that caused it.
void Win32Clipboard::tellChangedLater()
{
    QMetaObject::invokeMethod(&receiver_, [this] { tellChanged(); }, Qt::QueuedConnection);
}

bool Win32Clipboard::isOurs() const
{
    return ours_ && renderer_ && GetClipboardOwner() == renderer_->handle();
}

// Our own content, while it is on the clipboard and not yet seen, comes before whatever waits.
std::shared_ptr<ClipboardContent> Win32Clipboard::toShow() const
{
    const bool ours = isOurs();
    if (ours && !ours_->marked)
        return ours_->content;
    if (!waiting_.empty())
        return waiting_.front();
    return ours ? ours_->content : nullptr;
}

bool Win32Clipboard::open()
{
    if (!open_) {
        shown_ = toShow();
        open_ = true;
    }
    return true;
}

void Win32Clipboard::close()
{
    // A content that could not be kept and was left unmarked is read again while its owner
    // still has the clipboard.
    if (shown_ && shown_->notKept && !waiting_.empty() && waiting_.back() == shown_ && listener_ &&
        !listener_->readAgain())
        qWarning("The clipboard listener could not be asked to read the content again");
    putOut();
    shown_.reset();
    open_ = false;
    if (std::exchange(changedWhileOpen_, false))
        tellChangedLater();
}

// Opens the clipboard for writing, for our window.
bool Win32Clipboard::hold()
{
    if (!held_)
        held_ = renderer_ && openClipboardRetrying(renderer_->handle());
    return held_;
}

// Starts a new content of ours.
bool Win32Clipboard::take()
{
    if (!hold())
        return false;
    if (!EmptyClipboard()) {
        CloseClipboard();
        held_ = false;
        return false;
    }
    writing_ = std::make_shared<ClipboardContent>();
    writingMarked_ = false;
    return true;
}

bool Win32Clipboard::offer(FormatId format, const QByteArray& bytes)
{
    if (!offerDelayed(format))
        return false;
    writing_->formats.append({format, registeredFormatName(format), std::make_shared<FormatBlock>(bytes), bytes.size()});
    if (format == marker_)
        writingMarked_ = true;
    return true;
}

// The content written goes out: the clipboard is closed and we serve it from now on.
void Win32Clipboard::putOut()
{
    if (writing_) {
        ours_ = OwnContent{std::exchange(writing_, nullptr), writingMarked_};
        reads_->count = 0;
        if (!ours_->marked)
            tellChangedLater();
    }
    if (std::exchange(held_, false))
        CloseClipboard();
}

bool Win32Clipboard::empty()
{
    return open_ && take();
}

void Win32Clipboard::noteRead(const std::shared_ptr<ClipboardContent>& content)
{
    lastReadFailed_ = content && content->failed;
    // Only the newest content can be read again: an older one's owner has gone.
    lastReadNotKept_ = lastReadFailed_ && content->notKept && !waiting_.empty() && waiting_.back() == content;
}

const ContentFormat* Win32Clipboard::find(FormatId format)
{
    const std::shared_ptr<ClipboardContent> content = shown();
    noteRead(content);
    return content ? content->find(format) : nullptr;
}

QList<FormatId> Win32Clipboard::formats()
{
    noteRead(shown_);
    QList<FormatId> ids;
    if (shown_) {
        for (const ContentFormat& format : shown_->formats)
            ids.append(format.id);
    }
    return ids;
}

QByteArray Win32Clipboard::formatName(FormatId format)
{
    return registeredFormatName(format);
}

FormatId Win32Clipboard::registerFormat(const QByteArray& name)
{
    return registerFormatName(name);
}

bool Win32Clipboard::isAvailable(FormatId format)
{
    if (format == marker_) {
        // Marked while no content waits to be seen.
        const std::shared_ptr<ClipboardContent> content = shown();
        return !content || (ours_ && content == ours_->content && ours_->marked);
    }
    return find(format) != nullptr;
}

std::optional<QByteArray> Win32Clipboard::data(FormatId format)
{
    const ContentFormat* found = open_ ? find(format) : nullptr;
    if (!found || !found->block || found->size == 0)
        return std::nullopt;
    return found->block->bytes();
}

std::optional<qint64> Win32Clipboard::dataSize(FormatId format)
{
    const ContentFormat* found = open_ ? find(format) : nullptr;
    return found ? std::optional<qint64>(found->size) : std::nullopt;
}

bool Win32Clipboard::streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink)
{
    const ContentFormat* found = open_ ? find(format) : nullptr;
    return found && found->block && found->block->stream(sink);
}

// Another program's content stays its own: it is only let go as seen, and what waits behind
// it comes up next.
void Win32Clipboard::markShown()
{
    if (ours_ && shown_ == ours_->content) {
        ours_->marked = true;
    } else if (shown_ && !waiting_.empty() && waiting_.front() == shown_) {
        waiting_.pop_front();
        if (!waiting_.empty())
            tellChangedLater();
    }
    shown_.reset();
}

bool Win32Clipboard::setData(FormatId format, const QByteArray& bytes)
{
    if (!open_)
        return false;
    if (!writing_ && format == marker_) {
        markShown();
        return true;
    }
    if (!writing_) {
        // A format added to the content we put out joins it.
        if (!isOurs() || !hold())
            return false;
        writing_ = ours_->content;
        writingMarked_ = ours_->marked;
    }
    return offer(format, bytes);
}

bool Win32Clipboard::setText(const QByteArray& text)
{
    if (!take())
        return false;
    const bool offered = offer(kTextFormat, text + '\0');
    putOut();
    return offered;
}

bool Win32Clipboard::waitUntilRead(int timeoutMs)
{
    // Nobody can ask us for content that is not ours.
    if (!isOurs())
        return false;
    return letEventsRun(timeoutMs, [this] { return reads_->count > 0; });
}

} // namespace tc
