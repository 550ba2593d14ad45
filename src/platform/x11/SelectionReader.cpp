#include "platform/x11/SelectionReader.h"

#include "platform/FileDropBlock.h"
#include "platform/x11/SelectionTargets.h"
#include "platform/x11/TargetChoice.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace tc {

namespace {

// A property is read in pieces of this many 32-bit units, so that no piece is held twice.
constexpr long kPropertyPieceUnits = 64 * 1024;
// A bitmap file starts with this header, which a CF_DIB block does not have.
constexpr qint64 kBitmapFileHeaderBytes = 14;

// A format whose bytes are not converted: an empty one, or one too large to keep.
SnapshotFormat keptAsIs(const ChosenTarget& chosen, std::shared_ptr<const FormatBlock> block, qint64 size)
{
    if (chosen.use == TargetUse::Utf8Text || chosen.use == TargetUse::Latin1Text)
        return {kTextFormat, {}, std::move(block), size};
    return {0, chosen.target, std::move(block), size};
}

enum class Outcome { Done, Refused, TimedOut, Changed, OwnerGone, Stopped, TooLarge, NotWritten };

} // namespace

class SelectionReader::Session {
public:
    Session(Display* display, int eventBase, const Setup& setup, Delivery deliver)
        : display_(display), eventBase_(eventBase), setup_(setup), deliver_(std::move(deliver))
    {
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        targets_ = XInternAtom(display_, "TARGETS", False);
        incr_ = XInternAtom(display_, "INCR", False);
        property_ = XInternAtom(display_, "TAMBERCLIPS_SELECTION", False);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
        // Never shown; named so that tools watching the clipboard's traffic can find it.
        XStoreName(display_, window_, "Tamber Clips clipboard reader");
        XSelectInput(display_, window_, PropertyChangeMask);
        XFixesSelectSelectionInput(display_, DefaultRootWindow(display_), clipboard_,
            XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                | XFixesSelectionClientCloseNotifyMask);
        XFlush(display_);
    }
    ~Session() { XCloseDisplay(display_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run(int stopFd, int againFd);

private:
    // Waits for the next event that `wanted` accepts, handling reports of a new owner meanwhile.
    Outcome waitFor(const std::function<bool(const XEvent&)>& wanted, XEvent* found);
    bool noteChange(const XEvent& event);
    bool isOurs(Window owner) const { return (owner & ~Window(setup_.ownIdMask)) == setup_.ownIdBase; }

    void readContent(bool again);
    Outcome readFormats(ClipboardSnapshot& snapshot);
    Outcome fetch(Atom target, const std::function<bool(QByteArrayView)>& sink);
    Outcome readProperty(const std::function<bool(QByteArrayView)>& sink, Atom* type = nullptr);
    Outcome fetchInto(const ChosenTarget& chosen, Atom atom, ClipboardSnapshot& snapshot);
    bool withinLimit(qint64 more);

    Display* const display_;
    const int eventBase_;
    const Setup setup_;
    const Delivery deliver_;
    Atom clipboard_ = None, targets_ = None, incr_ = None, property_ = None;
    Window window_ = None;
    int stopFd_ = -1;
    int againFd_ = -1;

    // The latest owner reported and whether it still has to be read.
    Window latestOwner_ = None;
    bool changed_ = false;
    // The latest owner's content is to be read once more.
    bool again_ = false;
    // The content being read: when it began, by when it must be done (ms after its start),
    // and how many bytes came so far.
    QElapsedTimer started_;
    qint64 dueMs_ = 0;
    qint64 received_ = 0;
    qint64 tooLargeAt_ = 0;
};

std::unique_ptr<SelectionReader> SelectionReader::start(const Setup& setup, Delivery deliver)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return nullptr;
    }
    auto session = std::make_unique<Session>(display, eventBase, setup, std::move(deliver));
    const int stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int againFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0 || againFd < 0) {
        for (const int fd : {stopFd, againFd}) {
            if (fd >= 0)
                ::close(fd);
        }
        return nullptr;
    }
    return std::unique_ptr<SelectionReader>(new SelectionReader(std::move(session), stopFd, againFd));
}

SelectionReader::SelectionReader(std::unique_ptr<Session> session, int stopFd, int againFd)
    : session_(std::move(session))
    , stopFd_(stopFd)
    , againFd_(againFd)
    , thread_([this] { session_->run(stopFd_, againFd_); })
{
}

SelectionReader::~SelectionReader()
{
    const quint64 one = 1;
    if (::write(stopFd_, &one, sizeof one) != sizeof one)
        qWarning("The clipboard reader could not be told to stop");
    thread_.join();
    ::close(stopFd_);
    ::close(againFd_);
}

bool SelectionReader::readAgain()
{
    const quint64 one = 1;
    return ::write(againFd_, &one, sizeof one) == sizeof one;
}

void SelectionReader::Session::run(int stopFd, int againFd)
{
    stopFd_ = stopFd;
    againFd_ = againFd;
    for (;;) {
        if (changed_) {
            // A new owner: what was to be read again is gone.
            changed_ = false;
            again_ = false;
            if (latestOwner_ != None && !isOurs(latestOwner_))
                readContent(false);
            continue;
        }
        if (std::exchange(again_, false)) {
            if (latestOwner_ != None && !isOurs(latestOwner_))
                readContent(true);
            continue;
        }
        // Nothing is read: wait for the next owner, or the end.
        if (waitFor([](const XEvent&) { return false; }, nullptr) == Outcome::Stopped)
            return;
    }
}

bool SelectionReader::Session::noteChange(const XEvent& event)
{
    if (event.type != eventBase_ + XFixesSelectionNotify)
        return false;
    const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    // A destroyed owner window or a closed owner connection leaves nothing to read.
    latestOwner_ = notify.subtype == XFixesSetSelectionOwnerNotify ? notify.owner : None;
    changed_ = true;
    return true;
}

Outcome SelectionReader::Session::waitFor(const std::function<bool(const XEvent&)>& wanted, XEvent* found)
{
    const bool reading = started_.isValid();
    for (;;) {
        while (XEventsQueued(display_, QueuedAfterFlush) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (noteChange(event)) {
                if (reading)
                    return latestOwner_ == None ? Outcome::OwnerGone : Outcome::Changed;
                return Outcome::Changed;
            }
            if (wanted(event)) {
                *found = event;
                return Outcome::Done;
            }
        }
        const qint64 left = reading ? dueMs_ - started_.elapsed() : -1;
        if (reading && left <= 0)
            return Outcome::TimedOut;
        pollfd fds[3] = {{ConnectionNumber(display_), POLLIN, 0}, {stopFd_, POLLIN, 0}, {againFd_, POLLIN, 0}};
        if (poll(fds, 3, int(left)) < 0 && errno != EINTR)
            return Outcome::Stopped;
        if (fds[1].revents != 0)
            return Outcome::Stopped;
        quint64 count = 0;
        if (fds[2].revents != 0 && ::read(againFd_, &count, sizeof count) == sizeof count) {
            // A read under way goes on, and run() reads again after it; an idle wait ends now.
            again_ = true;
            if (!reading)
                return Outcome::Changed;
        }
    }
}

void SelectionReader::Session::readContent(bool again)
{
    started_.start();
    dueMs_ = setup_.timeoutMs;
    received_ = 0;
    tooLargeAt_ = 0;
    auto snapshot = std::make_shared<ClipboardSnapshot>();
    snapshot->again = again;
    const Outcome outcome = readFormats(*snapshot);
    started_.invalidate();
    switch (outcome) {
    case Outcome::Done:
    case Outcome::TooLarge:
        if (!snapshot->formats.isEmpty())
            deliver_(std::move(snapshot));
        return;
    case Outcome::TimedOut:
    case Outcome::OwnerGone:
    case Outcome::NotWritten:
    case Outcome::Refused: {
        auto failed = std::make_shared<ClipboardSnapshot>();
        failed->failed = true;
        failed->notKept = outcome == Outcome::NotWritten;
        failed->again = again;
        deliver_(std::move(failed));
        return;
    }
    case Outcome::Changed:
    case Outcome::Stopped:
        return;
    }
}

Outcome SelectionReader::Session::readFormats(ClipboardSnapshot& snapshot)
{
    QHash<QByteArray, Atom> atoms;
    QByteArray list;
    Outcome outcome = fetch(targets_, [&](QByteArrayView piece) { list.append(piece); return true; });
    if (outcome == Outcome::Refused)
        return Outcome::Done;
    if (outcome != Outcome::Done)
        return outcome;
    QList<Atom> listed;
    for (qsizetype at = 0; at + qsizetype(sizeof(quint32)) <= list.size(); at += sizeof(quint32))
        listed.append(*reinterpret_cast<const quint32*>(list.constData() + at));
    QList<QByteArray> names;
    if (!listed.isEmpty()) {
        std::vector<char*> got(listed.size(), nullptr);
        std::vector<Atom> ask(listed.cbegin(), listed.cend());
        if (XGetAtomNames(display_, ask.data(), int(ask.size()), got.data())) {
            for (std::size_t i = 0; i < got.size(); ++i) {
                names.append(QByteArray(got[i]));
                atoms.insert(names.last(), ask[i]);
                XFree(got[i]);
            }
        }
    }
    for (const ChosenTarget& chosen : chooseTargets(names, setup_.readableImages)) {
        outcome = fetchInto(chosen, atoms.value(chosen.target), snapshot);
        // A secret hint that is listed but refused is taken at its word: it stays, without
        // data, so that the content is never stored.
        if (outcome == Outcome::Refused && chosen.target.compare(kSecretHintFormat, Qt::CaseInsensitive) == 0)
            snapshot.formats.append(keptAsIs(chosen, nullptr, 0));
        if (outcome != Outcome::Done && outcome != Outcome::Refused)
            return outcome;
    }
    return Outcome::Done;
}

bool SelectionReader::Session::withinLimit(qint64 more)
{
    received_ += more;
    return received_ <= kMaxContentBytes;
}

Outcome SelectionReader::Session::fetchInto(const ChosenTarget& chosen, Atom atom, ClipboardSnapshot& snapshot)
{
    auto block = std::make_shared<FormatBlock>();
    qint64 headerLeft = chosen.use == TargetUse::Bitmap ? kBitmapFileHeaderBytes : 0;
    bool written = true;
    const Outcome outcome = fetch(atom, [&](QByteArrayView piece) {
        if (!withinLimit(piece.size()))
            return false;
        // Bytes that cannot be kept are still taken to the end: an owner left in the middle of
        // a transfer in pieces answers nobody, and the content is to be read again.
        if (!written)
            return true;
        const qint64 skip = std::min(headerLeft, qint64(piece.size()));
        headerLeft -= skip;
        piece = piece.sliced(skip);
        written = chosen.use == TargetUse::Latin1Text
            ? block->append(QString::fromLatin1(piece.data(), piece.size()).toUtf8())
            : block->append(piece);
        return true;
    });
    if (outcome == Outcome::TooLarge || (outcome == Outcome::Done && received_ > kMaxContentBytes)) {
        snapshot.formats.append(keptAsIs(chosen, nullptr, std::max(received_, tooLargeAt_)));
        return Outcome::TooLarge;
    }
    if (!written)
        return Outcome::NotWritten;
    if (outcome != Outcome::Done)
        return outcome;
    if (block->size() == 0) {
        // Listed, but with nothing in it.
        snapshot.formats.append(keptAsIs(chosen, block, 0));
        return outcome;
    }
    switch (chosen.use) {
    case TargetUse::Utf8Text:
    case TargetUse::Latin1Text:
        // A text block ends with a NUL, as the clip store keeps text.
        if (!block->append(QByteArrayView("\0", 1)))
            return Outcome::NotWritten;
        snapshot.formats.append({kTextFormat, {}, block, block->size()});
        break;
    case TargetUse::Bitmap:
        snapshot.formats.append({kDibFormat, {}, block, block->size()});
        break;
    case TargetUse::UriList: {
        const QStringList paths = localPathsFromUriList(block->bytes().value_or(QByteArray()));
        if (paths.isEmpty()) {
            snapshot.formats.append({0, chosen.target, block, block->size()});
            break;
        }
        const auto hdrop = std::make_shared<FormatBlock>();
        const auto fileName = std::make_shared<FormatBlock>();
        if (!hdrop->append(makeHdropBlock(paths)) || !fileName->append(paths.first().toUtf8() + '\0'))
            return Outcome::NotWritten;
        snapshot.formats.append({kHdropFormat, {}, hdrop, hdrop->size()});
        snapshot.formats.append({0, kFileNameFormat, fileName, fileName->size()});
        break;
    }
    case TargetUse::Picture:
    case TargetUse::Named:
        snapshot.formats.append({0, chosen.target, block, block->size()});
        break;
    }
    return Outcome::Done;
}

Outcome SelectionReader::Session::fetch(Atom target, const std::function<bool(QByteArrayView)>& sink)
{
    if (target == None)
        return Outcome::Refused;
    XDeleteProperty(display_, window_, property_);
    XConvertSelection(display_, clipboard_, target, property_, window_, CurrentTime);
    XEvent reply;
    Outcome outcome = waitFor([&](const XEvent& event) {
        return event.type == SelectionNotify && event.xselection.requestor == window_
            && event.xselection.selection == clipboard_ && event.xselection.target == target;
    }, &reply);
    if (outcome != Outcome::Done)
        return outcome;
    if (reply.xselection.property == None)
        return Outcome::Refused;
    Atom type = None;
    QByteArray announced;
    outcome = readProperty([&](QByteArrayView piece) {
        if (type == incr_) {
            announced.append(piece);
            return true;
        }
        return sink(piece);
    }, &type);
    if (type != incr_)
        return outcome == Outcome::NotWritten && received_ > kMaxContentBytes ? Outcome::TooLarge : outcome;
    // Sent in pieces: the size announced is at least what comes.
    if (announced.size() >= 4) {
        const qint64 size = *reinterpret_cast<const quint32*>(announced.constData());
        if (received_ + size > kMaxContentBytes) {
            tooLargeAt_ = received_ + size;
            return Outcome::TooLarge;
        }
    }
    // Deleting the property asks for the next piece; an empty piece ends the transfer.
    for (;;) {
        XEvent event;
        outcome = waitFor([&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == window_ && e.xproperty.atom == property_
                && e.xproperty.state == PropertyNewValue;
        }, &event);
        if (outcome != Outcome::Done)
            return outcome;
        qint64 pieceBytes = 0;
        outcome = readProperty([&](QByteArrayView piece) { pieceBytes += piece.size(); return sink(piece); });
        if (outcome != Outcome::Done)
            return received_ > kMaxContentBytes ? Outcome::TooLarge : outcome;
        if (pieceBytes == 0)
            return Outcome::Done;
        // An owner that keeps sending is not stuck: a large format may take longer than the
        // bound, as long as no piece is late by more than it.
        dueMs_ = std::max(dueMs_, started_.elapsed() + setup_.timeoutMs);
    }
}

// Reads the property in pieces and deletes it; `type` tells what it held.
Outcome SelectionReader::Session::readProperty(const std::function<bool(QByteArrayView)>& sink, Atom* type)
{
    long offset = 0;
    for (;;) {
        Atom actualType = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window_, property_, offset, kPropertyPieceUnits, False, AnyPropertyType,
                               &actualType, &format, &items, &after, &data) != Success)
            return Outcome::Refused;
        if (type)
            *type = actualType;
        QByteArray piece;
        if (format == 32) {
            // Xlib hands 32-bit items as longs.
            const auto* longs = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < items; ++i) {
                const quint32 item = quint32(longs[i]);
                piece.append(reinterpret_cast<const char*>(&item), sizeof item);
            }
        } else if (data) {
            piece = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(items * (format / 8)));
        }
        const bool taken = sink(piece);
        const qsizetype pieceSize = piece.size();
        piece.clear();
        if (data)
            XFree(data);
        if (!taken) {
            XDeleteProperty(display_, window_, property_);
            return Outcome::NotWritten;
        }
        if (after == 0)
            break;
        offset += long(pieceSize / 4);
    }
    XDeleteProperty(display_, window_, property_);
    XFlush(display_);
    return Outcome::Done;
}

} // namespace tc
