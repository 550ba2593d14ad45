#include "platform/x11/X11Clipboard.h"

#include "platform/x11/SelectionReader.h"
#include "platform/x11/SelectionRequestCounter.h"
#include "platform/x11/SelectionTargets.h"
#include "platform/x11/SelectionWriter.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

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
}

X11Clipboard::~X11Clipboard()
{
    QObject::disconnect(qtChanges_);
}

SelectionStamp X11Clipboard::currentStamp()
{
    return watch_ ? watch_->now() : SelectionStamp{};
}

bool X11Clipboard::isOurs()
{
    return ours_ && currentStamp() == ours_->stamp;
}

bool X11Clipboard::isMarked()
{
    if (!watch_)
        return true;
    const SelectionStamp now = currentStamp();
    if (now.owner == 0 || now == marked_)
        return true;
    return ours_ && now == ours_->stamp && ours_->marked;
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

std::unique_ptr<SelectionReader> X11Clipboard::startReading()
{
    const SelectionStamp now = letQtCatchUp();
    std::unique_ptr<SelectionReader> earlier = std::move(nextLook_);
    if (earlier && earlier->stamp() == now)
        return earlier;
    QClipboard* clipboard = qtClipboard();
    return std::make_unique<SelectionReader>(registered_, watch_.get(), now,
                                             clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr);
}

template <typename Read>
auto X11Clipboard::read(Read read)
{
    std::unique_ptr<SelectionReader> ownLook = reading_ ? nullptr : startReading();
    SelectionReader& reader = reading_ ? *reading_ : *ownLook;
    auto result = read(reader);
    lastReadFailed_ = reader.failed();
    if (reader.failed())
        unreadable_ = reader.stamp();
    else if (ownLook)
        nextLook_ = std::move(ownLook);
    return result;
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
            ours_ = OwnContent{after, content.hasFormat(QLatin1String(kMarkerFormat))};
            unreadable_.reset();
            nextLook_.reset();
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
        reading_ = startReading();
        open_ = true;
    }
    return true;
}

void X11Clipboard::close()
{
    if (writing_)
        commit(writing_->content());
    writing_.reset();
    reading_.reset();
    nextLook_.reset();
    open_ = false;
}

bool X11Clipboard::empty()
{
    if (!open_)
        return false;
    writing_ = std::make_unique<SelectionWriter>(registered_, nullptr);
    return true;
}

QList<FormatId> X11Clipboard::formats()
{
    if (!reading_)
        return {};
    return read([](SelectionReader& reader) { return reader.formats(); });
}

bool X11Clipboard::isAvailable(FormatId format)
{
    if (formatName(format) == kMarkerFormat)
        return isMarked();
    return read([format](SelectionReader& reader) { return reader.isAvailable(format); });
}

std::optional<QByteArray> X11Clipboard::data(FormatId format)
{
    if (!reading_)
        return std::nullopt;
    return read([format](SelectionReader& reader) { return reader.data(format); });
}

std::optional<qint64> X11Clipboard::dataSize(FormatId format)
{
    const std::optional<QByteArray> bytes = data(format);
    return bytes ? std::optional<qint64>(bytes->size()) : std::nullopt;
}

bool X11Clipboard::streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink)
{
    const std::optional<QByteArray> bytes = data(format);
    return bytes && sink(*bytes);
}

bool X11Clipboard::setData(FormatId format, const QByteArray& bytes)
{
    if (!open_)
        return false;
    if (!writing_ && formatName(format) == kMarkerFormat) {
        // Another program's content stays its own; we remember which content we have seen.
        marked_ = unreadable_.value_or(currentStamp());
        unreadable_.reset();
        return true;
    }
    if (!writing_) {
        // A format added to content we put out goes out again with it at close().
        QClipboard* clipboard = qtClipboard();
        if (!clipboard || !isOurs())
            return false;
        writing_ = std::make_unique<SelectionWriter>(registered_, clipboard->mimeData(QClipboard::Clipboard));
    }
    return writing_->set(format, bytes);
}

std::optional<QImage> X11Clipboard::picture()
{
    return read([](SelectionReader& reader) { return reader.picture(); });
}

bool X11Clipboard::setText(const QByteArray& text)
{
    QMimeData content;
    content.setText(QString::fromUtf8(text));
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
