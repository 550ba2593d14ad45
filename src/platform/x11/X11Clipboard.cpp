#include "platform/x11/X11Clipboard.h"

#include "platform/x11/SelectionReader.h"
#include "platform/x11/SelectionRequestCounter.h"
#include "platform/x11/SelectionTargets.h"
#include "platform/x11/SelectionWriter.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QThread>

#include <utility>

#include <xcb/xcb.h>

namespace tc {

namespace {

// Qt learns of a new owner from its own connection, a moment after our watch does.
constexpr qint64 kQtCatchUpMs = 250;
// Qt takes the selection with the time of the last event it handled. Should the server refuse
// it all the same (an older time than the selection's last change), Qt handles what came
// meanwhile for this long and tries again.
constexpr qint64 kCommitRetryMs = 20;
constexpr int kCommitAttempts = 3;

QClipboard* qtClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

X11Clipboard::X11Clipboard()
    : watch_(SelectionWatch::open())
    , requests_(SelectionRequestCounter::install())
{
    seenByQt_ = currentStamp();
    if (QClipboard* clipboard = qtClipboard()) {
        qtChanges_ = QObject::connect(clipboard, &QClipboard::changed, [this](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                seenByQt_ = currentStamp();
        });
    }
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    SelectionReader::Setup readerSetup;
    readerSetup.ownIdBase = setup->resource_id_base;
    readerSetup.ownIdMask = setup->resource_id_mask;
    for (const QByteArray& type : QImageReader::supportedMimeTypes())
        readerSetup.readableImages.append(type.toLower());
    reader_ = SelectionReader::start(readerSetup, [this](std::shared_ptr<ClipboardSnapshot> snapshot) {
        QMetaObject::invokeMethod(&receiver_, [this, snapshot] { receive(snapshot); }, Qt::QueuedConnection);
    });
}

X11Clipboard::~X11Clipboard()
{
    // The reader stops before the queue it fills goes.
    reader_.reset();
    QObject::disconnect(qtChanges_);
}

void X11Clipboard::receive(std::shared_ptr<ClipboardSnapshot> snapshot)
{
    if (snapshot->again) {
        // A content that was not kept, read once more: it takes its own place, unless a newer
        // content came meanwhile. Failing again, it waits for the capture's next try.
        const std::shared_ptr<ClipboardSnapshot> newest = waiting_.newest();
        if (!newest || !newest->notKept || !waiting_.replaceNewest(snapshot) || snapshot->notKept)
            return;
    } else {
        waiting_.push(std::move(snapshot));
    }
    if (open_)
        changedWhileOpen_ = true;
    else
        tellChanged();
}

void X11Clipboard::tellChanged()
{
    if (changed_)
        changed_();
}

SelectionStamp X11Clipboard::currentStamp()
{
    return watch_ ? watch_->now() : SelectionStamp{};
}

bool X11Clipboard::isOurs()
{
    return ours_ && currentStamp() == ours_->stamp;
}

// Our own content, while it is on the clipboard and not yet seen, comes before whatever waits.
std::shared_ptr<ClipboardSnapshot> X11Clipboard::toShow()
{
    const bool ours = watch_ && isOurs();
    if (ours && !ours_->marked)
        return ours_->snapshot;
    if (!waiting_.isEmpty())
        return waiting_.oldest();
    return ours ? ours_->snapshot : nullptr;
}

void X11Clipboard::noteWritten(FormatId format, const QByteArray& bytes)
{
    auto block = std::make_shared<FormatBlock>();
    if (!block->append(bytes))
        return;
    const QByteArray name = formatName(format);
    written_->index.clear();
    written_->formats.append({name.isEmpty() ? format : 0, name, block, block->size()});
}

// Lets Qt handle its pending events (no input, no timers) until `done` or `maxMs` passed.
void X11Clipboard::letQtHandleEvents(const std::function<bool()>& done, qint64 maxMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && !timer.hasExpired(maxMs)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        QThread::msleep(1);
    }
}

// Qt keeps what it learnt of an owner's targets until its event loop hears of the next owner:
// asked before that, it would name the old owner's targets, and it would take the selection
// with a time older than the last change, which the server refuses.
SelectionStamp X11Clipboard::letQtCatchUp()
{
    const SelectionStamp now = currentStamp();
    if (now != seenByQt_) {
        letQtHandleEvents([&] { return seenByQt_ == now; }, kQtCatchUpMs);
        // Never wait twice for the same content.
        seenByQt_ = now;
    }
    return now;
}

bool X11Clipboard::commit(const QMimeData& content)
{
    QClipboard* clipboard = qtClipboard();
    if (!clipboard)
        return false;
    for (int attempt = 0; attempt < kCommitAttempts; ++attempt) {
        const SelectionStamp before = letQtCatchUp();
        clipboard->setMimeData(copyOf(content).release(), QClipboard::Clipboard);
        // Taking the selection is a change of owner; a refused request is none.
        const SelectionStamp after = currentStamp();
        if (!watch_ || after != before) {
            const bool marked = content.hasFormat(QLatin1String(kMarkerFormat));
            ours_ = OwnContent{after, std::exchange(written_, nullptr), marked};
            if (!marked)
                QMetaObject::invokeMethod(&receiver_, [this] { tellChanged(); }, Qt::QueuedConnection);
            if (requests_)
                requests_->restart();
            return true;
        }
        letQtHandleEvents([] { return false; }, kCommitRetryMs);
    }
    return false;
}

bool X11Clipboard::open()
{
    if (!open_) {
        shown_ = toShow();
        open_ = true;
    }
    return true;
}

void X11Clipboard::close()
{
    // A content that could not be kept and was left unmarked is read again while its owner
    // still has the clipboard.
    if (shown_ && shown_->notKept && waiting_.newest() == shown_ && reader_ && !reader_->readAgain())
        qWarning("The clipboard reader could not be asked to read the content again");
    if (writing_)
        commit(writing_->content());
    writing_.reset();
    shown_.reset();
    open_ = false;
    // Told from the event loop, so that the handler never runs inside the one that closed.
    if (std::exchange(changedWhileOpen_, false))
        QMetaObject::invokeMethod(&receiver_, [this] { tellChanged(); }, Qt::QueuedConnection);
}

bool X11Clipboard::empty()
{
    if (!open_)
        return false;
    writing_ = std::make_unique<SelectionWriter>(registered_, nullptr);
    written_ = std::make_shared<ClipboardSnapshot>();
    return true;
}

const SnapshotFormat* X11Clipboard::find(FormatId format)
{
    const std::shared_ptr<ClipboardSnapshot> snapshot = shown();
    noteRead(snapshot);
    if (!snapshot)
        return nullptr;
    if (snapshot->index.isEmpty()) {
        // From the last, so that the first of two formats with the same id is the one found.
        for (qsizetype i = snapshot->formats.size() - 1; i >= 0; --i)
            snapshot->index.insert(idOf(snapshot->formats[i]), i);
    }
    const auto at = snapshot->index.constFind(format);
    return at == snapshot->index.cend() ? nullptr : &snapshot->formats[*at];
}

void X11Clipboard::noteRead(const std::shared_ptr<ClipboardSnapshot>& snapshot)
{
    lastReadFailed_ = snapshot && snapshot->failed;
    // Only the newest content can be read again: an older one's owner has gone.
    lastReadNotKept_ = lastReadFailed_ && snapshot->notKept && waiting_.newest() == snapshot;
}

FormatId X11Clipboard::idOf(const SnapshotFormat& format)
{
    return format.predefined != 0 ? format.predefined : registered_.id(format.name);
}

QList<FormatId> X11Clipboard::formats()
{
    const std::shared_ptr<ClipboardSnapshot> snapshot = shown_;
    noteRead(snapshot);
    QList<FormatId> ids;
    if (snapshot) {
        for (const SnapshotFormat& format : snapshot->formats)
            ids.append(idOf(format));
    }
    return ids;
}

bool X11Clipboard::isAvailable(FormatId format)
{
    if (formatName(format) == kMarkerFormat) {
        // Marked while no content waits to be seen.
        const std::shared_ptr<ClipboardSnapshot> snapshot = shown();
        return !snapshot || (ours_ && snapshot == ours_->snapshot && ours_->marked);
    }
    return find(format) != nullptr;
}

std::optional<QByteArray> X11Clipboard::data(FormatId format)
{
    const SnapshotFormat* found = open_ ? find(format) : nullptr;
    if (!found || !found->block || found->size == 0)
        return std::nullopt;
    return found->block->bytes();
}

std::optional<qint64> X11Clipboard::dataSize(FormatId format)
{
    const SnapshotFormat* found = open_ ? find(format) : nullptr;
    return found ? std::optional<qint64>(found->size) : std::nullopt;
}

bool X11Clipboard::streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink)
{
    const SnapshotFormat* found = open_ ? find(format) : nullptr;
    return found && found->block && found->block->stream(sink);
}

std::shared_ptr<const FormatBlock> X11Clipboard::block(FormatId format)
{
    const SnapshotFormat* found = open_ ? find(format) : nullptr;
    return found && found->size > 0 ? found->block : nullptr;
}

bool X11Clipboard::setData(FormatId format, const QByteArray& bytes)
{
    if (!open_)
        return false;
    if (!writing_ && formatName(format) == kMarkerFormat) {
        // Another program's content stays its own: it is only let go as seen, and what waits
        // behind it comes up next.
        if (ours_ && shown_ == ours_->snapshot)
            ours_->marked = true;
        else if (shown_ && waiting_.consume(shown_))
            QMetaObject::invokeMethod(&receiver_, [this] { tellChanged(); }, Qt::QueuedConnection);
        shown_.reset();
        return true;
    }
    if (!writing_) {
        // A format added to content we put out goes out again with it at close().
        QClipboard* clipboard = qtClipboard();
        if (!clipboard || !isOurs())
            return false;
        writing_ = std::make_unique<SelectionWriter>(registered_, clipboard->mimeData(QClipboard::Clipboard));
        written_ = std::make_shared<ClipboardSnapshot>(ClipboardSnapshot{false, ours_->snapshot->formats, {}});
    }
    if (!writing_->set(format, bytes))
        return false;
    noteWritten(format, bytes);
    return true;
}

bool X11Clipboard::setText(const QByteArray& text)
{
    QMimeData content;
    content.setText(QString::fromUtf8(text));
    written_ = std::make_shared<ClipboardSnapshot>();
    noteWritten(kTextFormat, text + '\0');
    return commit(content);
}

bool X11Clipboard::waitUntilRead(int timeoutMs)
{
    // Nobody can ask us for content that is not ours.
    if (!requests_ || !isOurs())
        return false;
    letQtHandleEvents([this] { return requests_->count() > 0; }, timeoutMs);
    return requests_->count() > 0;
}

} // namespace tc
