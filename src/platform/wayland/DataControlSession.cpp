#include "platform/wayland/DataControlSession.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <QElapsedTimer>
#include <QHash>

#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace tc {

namespace {

// An owner gets this long to hand over each of its types.
constexpr qint64 kReadBoundMs = 5000;
// A program reading our selection gets this long to take each type.
constexpr qint64 kWriteBoundMs = 5000;
constexpr qsizetype kPieceBytes = 64 * 1024;

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* dataControl = nullptr;
    WaylandGlobals offered;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    const QByteArray which(interface);
    if (which == wl_seat_interface.name) {
        globals->offered.seat = true;
        if (!globals->seat)
            globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (which == zwlr_data_control_manager_v1_interface.name) {
        globals->offered.dataControl = true;
        // Version 1: the clipboard alone, without the primary selection.
        if (!globals->dataControl)
            globals->dataControl = static_cast<zwlr_data_control_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
        globals->offered.virtualKeyboard = true;
    } else if (which == zwlr_foreign_toplevel_manager_v1_interface.name) {
        globals->offered.foreignToplevel = true;
    }
    (void)version;
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

// Reads a pipe to its end within the time left into `into`; false when the owner did not
// finish in time, the read failed or the bytes could not be kept. Stops adding bytes once
// `budget` is spent, and says so in `tooLarge`.
bool readAll(int fd, FormatBlock& into, qint64& budget, bool& tooLarge)
{
    QElapsedTimer timer;
    timer.start();
    char piece[kPieceBytes];
    for (;;) {
        const qint64 left = kReadBoundMs - timer.elapsed();
        if (left <= 0)
            return false;
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        budget -= got;
        if (budget < 0)
            tooLarge = true;
        if (!tooLarge && !into.append(QByteArrayView(piece, got)))
            return false;
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 left = kWriteBoundMs - timer.elapsed();
        if (left <= 0)
            return false;
        pollfd wait{fd, POLLOUT, 0};
        const int ready = ::poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (put < 0)
            return false;
        done += put;
    }
    return true;
}

} // namespace

struct DataControlSession::State {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    Globals globals;
    zwlr_data_control_device_v1* device = nullptr;
    int wakeFd = -1;
    SelectionHandler handler;
    // Offers introduced but not yet named as the selection, with their types.
    QHash<zwlr_data_control_offer_v1*, QList<QByteArray>> offers;
    zwlr_data_control_source_v1* source = nullptr;
    QList<MimeBlock> served;
    // The types of the selection just set, until the compositor names it back.
    std::optional<QList<QByteArray>> expectOwn;
    std::atomic<int>* servedCount = nullptr;
    // The compositor names the selection there is as soon as the device is bound.
    bool initial = true;

    ~State()
    {
        if (source)
            zwlr_data_control_source_v1_destroy(source);
        for (auto it = offers.begin(); it != offers.end(); ++it)
            zwlr_data_control_offer_v1_destroy(it.key());
        if (device)
            zwlr_data_control_device_v1_destroy(device);
        if (globals.dataControl)
            zwlr_data_control_manager_v1_destroy(globals.dataControl);
        if (globals.seat)
            wl_seat_destroy(globals.seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    SelectionSnapshot read(zwlr_data_control_offer_v1* offer, const QList<QByteArray>& types)
    {
        SelectionSnapshot snapshot;
        qint64 budget = kMaxContentBytes;
        for (const QByteArray& mime : mimeTypesToRead(types)) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) {
                snapshot.failed = true;
                break;
            }
            zwlr_data_control_offer_v1_receive(offer, mime.constData(), ends[1]);
            ::close(ends[1]);
            wl_display_flush(display);
            // Past its first MiB a block goes to a scratch file, so that a large copy does not
            // fill the memory; one that cannot be written fails the content whole.
            auto block = std::make_shared<FormatBlock>();
            const bool complete = readAll(ends[0], *block, budget, snapshot.tooLarge);
            ::close(ends[0]);
            if (!complete) {
                snapshot.failed = true;
                break;
            }
            snapshot.blocks.append({mime, std::move(block)});
        }
        if (snapshot.tooLarge) {
            // Listed without their bytes, which go now.
            for (ReceivedMime& received : snapshot.blocks)
                received.block = std::make_shared<FormatBlock>();
        }
        return snapshot;
    }

    void onSelection(zwlr_data_control_offer_v1* offer)
    {
        const bool first = std::exchange(initial, false);
        if (!offer)
            return; // nobody owns the clipboard: nothing new to keep
        const QList<QByteArray> types = offers.take(offer);
        // The selection that was there before ours may still be named first.
        const bool expected = expectOwn && *expectOwn == types;
        if (expected)
            expectOwn.reset();
        const bool ours = expected || types.contains(kMarkerMime);
        SelectionSnapshot snapshot;
        if (ours)
            snapshot.ours = true;
        else
            snapshot = read(offer, types);
        zwlr_data_control_offer_v1_destroy(offer);
        snapshot.initial = first;
        handler(std::move(snapshot));
    }

    void setSelection(QList<MimeBlock> content)
    {
        if (source)
            zwlr_data_control_source_v1_destroy(source);
        served = std::move(content);
        servedCount->store(0);
        source = zwlr_data_control_manager_v1_create_data_source(globals.dataControl);
        static const zwlr_data_control_source_v1_listener listener = {
            [](void* data, zwlr_data_control_source_v1*, const char* mime, int32_t fd) {
                auto* state = static_cast<State*>(data);
                for (const MimeBlock& block : state->served) {
                    if (block.mime == mime) {
                        ::fcntl(fd, F_SETFL, O_NONBLOCK);
                        if (writeAll(fd, block.bytes))
                            state->servedCount->fetch_add(1);
                        break;
                    }
                }
                ::close(fd);
            },
            [](void* data, zwlr_data_control_source_v1* cancelled) {
                auto* state = static_cast<State*>(data);
                if (state->source == cancelled)
                    state->source = nullptr;
                zwlr_data_control_source_v1_destroy(cancelled);
            },
        };
        zwlr_data_control_source_v1_add_listener(source, &listener, this);
        QList<QByteArray> types;
        for (const MimeBlock& block : served) {
            zwlr_data_control_source_v1_offer(source, block.mime.constData());
            types.append(block.mime);
        }
        expectOwn = types;
        zwlr_data_control_device_v1_set_selection(device, source);
    }
};

namespace {

const zwlr_data_control_offer_v1_listener kOfferListener = {
    [](void* data, zwlr_data_control_offer_v1* offer, const char* mime) {
        static_cast<DataControlSession::State*>(data)->offers[offer].append(QByteArray(mime));
    },
};

const zwlr_data_control_device_v1_listener kDeviceListener = {
    // data_offer
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        auto* state = static_cast<DataControlSession::State*>(data);
        state->offers.insert(offer, {});
        zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, state);
    },
    // selection
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        static_cast<DataControlSession::State*>(data)->onSelection(offer);
    },
    // finished: the seat went away; the selection is no longer told
    [](void*, zwlr_data_control_device_v1*) {},
    // primary_selection (not bound for)
    [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
};

// Connects and lists the globals; the state holds what it bound.
std::unique_ptr<DataControlSession::State> connect()
{
    auto state = std::make_unique<DataControlSession::State>();
    state->display = wl_display_connect(nullptr);
    if (!state->display)
        return nullptr;
    state->registry = wl_display_get_registry(state->display);
    wl_registry_add_listener(state->registry, &kRegistryListener, &state->globals);
    if (wl_display_roundtrip(state->display) < 0)
        return nullptr;
    return state;
}

} // namespace

std::optional<WaylandGlobals> probeWaylandGlobals()
{
    const std::unique_ptr<DataControlSession::State> state = connect();
    if (!state)
        return std::nullopt;
    return state->globals.offered;
}

std::unique_ptr<DataControlSession> DataControlSession::start(SelectionHandler handler)
{
    std::unique_ptr<State> state = connect();
    if (!state || !state->globals.seat || !state->globals.dataControl)
        return nullptr;
    state->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state->wakeFd < 0)
        return nullptr;
    state->handler = std::move(handler);
    state->device = zwlr_data_control_manager_v1_get_data_device(state->globals.dataControl, state->globals.seat);
    zwlr_data_control_device_v1_add_listener(state->device, &kDeviceListener, state.get());
    return std::unique_ptr<DataControlSession>(new DataControlSession(std::move(state)));
}

DataControlSession::DataControlSession(std::unique_ptr<State> state)
    : state_(std::move(state))
{
    state_->servedCount = &served_;
    thread_ = std::thread([this] { run(); });
}

DataControlSession::~DataControlSession()
{
    stopping_ = true;
    wake();
    thread_.join();
}

void DataControlSession::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(state_->wakeFd, &one, sizeof one);
}

void DataControlSession::setSelection(QList<MimeBlock> content)
{
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(content);
    }
    wake();
}

void DataControlSession::run()
{
    wl_display* display = state_->display;
    while (!stopping_) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd waits[2] = {{wl_display_get_fd(display), POLLIN, 0}, {state_->wakeFd, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(display);
            return;
        }
        if (waits[0].revents & POLLIN) {
            if (wl_display_read_events(display) < 0)
                return; // the compositor went away
        } else {
            wl_display_cancel_read(display);
        }
        if (waits[0].revents & (POLLERR | POLLHUP))
            return;
        if (wl_display_dispatch_pending(display) < 0)
            return;
        if (waits[1].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(state_->wakeFd, &count, sizeof count);
            std::optional<QList<MimeBlock>> content;
            {
                const std::lock_guard lock(mutex_);
                content = std::exchange(pending_, std::nullopt);
            }
            if (content)
                state_->setSelection(std::move(*content));
        }
    }
}

} // namespace tc
