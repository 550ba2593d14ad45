#include "platform/wayland/DataControlSession.h"

#include "platform/wayland/PipeRead.h"
#include "platform/wayland/WaylandConnection.h"

#include "ext-data-control-v1-client-protocol.h"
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
constexpr int kReadBoundMs = 5000;
// A program reading our selection gets this long to take each type.
constexpr qint64 kWriteBoundMs = 5000;

// The standard data-control protocol and the wlroots one it grew out of have the same requests
// and events, in the same order and with the same arguments; only the interfaces differ. One set
// of calls below serves both, told the interfaces of the one bound.
struct DataControlProtocol {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
};

const DataControlProtocol kExtProtocol = {&ext_data_control_manager_v1_interface,
                                          &ext_data_control_device_v1_interface,
                                          &ext_data_control_source_v1_interface};
const DataControlProtocol kWlrProtocol = {&zwlr_data_control_manager_v1_interface,
                                          &zwlr_data_control_device_v1_interface,
                                          &zwlr_data_control_source_v1_interface};

// Request numbers, the same in both.
constexpr uint32_t kCreateSource = EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE;
constexpr uint32_t kGetDevice = EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE;
constexpr uint32_t kManagerDestroy = EXT_DATA_CONTROL_MANAGER_V1_DESTROY;
constexpr uint32_t kSetSelection = EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION;
constexpr uint32_t kDeviceDestroy = EXT_DATA_CONTROL_DEVICE_V1_DESTROY;
constexpr uint32_t kSourceOffer = EXT_DATA_CONTROL_SOURCE_V1_OFFER;
constexpr uint32_t kSourceDestroy = EXT_DATA_CONTROL_SOURCE_V1_DESTROY;
constexpr uint32_t kReceive = EXT_DATA_CONTROL_OFFER_V1_RECEIVE;
constexpr uint32_t kOfferDestroy = EXT_DATA_CONTROL_OFFER_V1_DESTROY;
static_assert(kCreateSource == ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE
              && kGetDevice == ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE
              && kManagerDestroy == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY
              && kSetSelection == ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION
              && kDeviceDestroy == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY
              && kSourceOffer == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER
              && kSourceDestroy == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY
              && kReceive == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE
              && kOfferDestroy == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);

// The events of both, in their order.
struct OfferListener {
    void (*offer)(void* data, wl_proxy* offer, const char* mime);
};
struct DeviceListener {
    void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*finished)(void* data, wl_proxy* device);
    void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct SourceListener {
    void (*send)(void* data, wl_proxy* source, const char* mime, int32_t fd);
    void (*cancelled)(void* data, wl_proxy* source);
};
static_assert(sizeof(OfferListener) == sizeof(ext_data_control_offer_v1_listener)
              && sizeof(OfferListener) == sizeof(zwlr_data_control_offer_v1_listener)
              && sizeof(DeviceListener) == sizeof(ext_data_control_device_v1_listener)
              && sizeof(DeviceListener) == sizeof(zwlr_data_control_device_v1_listener)
              && sizeof(SourceListener) == sizeof(ext_data_control_source_v1_listener)
              && sizeof(SourceListener) == sizeof(zwlr_data_control_source_v1_listener));

template <typename Listener>
void addListener(wl_proxy* proxy, const Listener& listener, void* data)
{
    wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

// A request that creates no object; `args` are its arguments.
template <typename... Args>
void request(wl_proxy* proxy, uint32_t opcode, Args... args)
{
    wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy), 0, args...);
}

void destroy(wl_proxy* proxy, uint32_t opcode)
{
    wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
}

// A request that creates an object of `interface`; its new id comes first.
template <typename... Args>
wl_proxy* create(wl_proxy* proxy, uint32_t opcode, const wl_interface* interface, Args... args)
{
    return wl_proxy_marshal_flags(proxy, opcode, interface, wl_proxy_get_version(proxy), 0, nullptr, args...);
}

struct Globals {
    wl_seat* seat = nullptr;
    // The registry's names of the data-control managers offered, 0 for none.
    uint32_t extName = 0;
    uint32_t wlrName = 0;
    wl_proxy* dataControl = nullptr;
    const DataControlProtocol* protocol = nullptr;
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
    } else if (which == ext_data_control_manager_v1_interface.name) {
        globals->offered.extDataControl = true;
        globals->extName = name;
    } else if (which == zwlr_data_control_manager_v1_interface.name) {
        globals->offered.dataControl = true;
        globals->wlrName = name;
    } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
        globals->offered.virtualKeyboard = true;
    } else if (which == zwlr_foreign_toplevel_manager_v1_interface.name) {
        globals->offered.foreignToplevel = true;
    }
    (void)version;
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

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
    WaylandConnection compositor;
    Globals globals;
    wl_proxy* device = nullptr;
    int wakeFd = -1;
    SelectionHandler handler;
    // Offers introduced but not yet named as the selection, with their types.
    QHash<wl_proxy*, QList<QByteArray>> offers;
    wl_proxy* source = nullptr;
    QList<MimeBlock> served;
    // The types of the selection just set, until the compositor names it back.
    std::optional<QList<QByteArray>> expectOwn;
    std::atomic<int>* servedCount = nullptr;
    // The compositor names the selection there is as soon as the device is bound.
    bool initial = true;
    // The selection whose bytes could not be kept, with its types: held to be read again until
    // the selection changes (its offer answers until then).
    wl_proxy* notKept = nullptr;
    QList<QByteArray> notKeptTypes;

    ~State()
    {
        if (source)
            destroy(source, kSourceDestroy);
        for (auto it = offers.begin(); it != offers.end(); ++it)
            destroy(it.key(), kOfferDestroy);
        releaseNotKept();
        if (device)
            destroy(device, kDeviceDestroy);
        if (globals.dataControl)
            destroy(globals.dataControl, kManagerDestroy);
        if (globals.seat)
            wl_seat_destroy(globals.seat);
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    SelectionSnapshot read(wl_proxy* offer, const QList<QByteArray>& types)
    {
        SelectionSnapshot snapshot;
        qint64 budget = kMaxContentBytes;
        for (const QByteArray& mime : mimeTypesToRead(types)) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) {
                snapshot.failed = true;
                break;
            }
            request(offer, kReceive, mime.constData(), ends[1]);
            ::close(ends[1]);
            wl_display_flush(compositor.display);
            // Past its first MiB a block goes to a scratch file, so that a large copy does not
            // fill the memory; one that cannot be written fails the content whole.
            auto block = std::make_shared<FormatBlock>();
            const PipeRead outcome = readPipe(ends[0], *block, budget, snapshot.tooLarge, kReadBoundMs);
            ::close(ends[0]);
            if (outcome != PipeRead::Complete) {
                snapshot.failed = true;
                snapshot.notKept = outcome == PipeRead::NotKept;
                break;
            }
            snapshot.blocks.append({mime, std::move(block)});
            // Read first: a password goes no further, not even into a scratch file.
            if (isSecret(snapshot.blocks))
                break;
        }
        if (snapshot.tooLarge) {
            // Listed without their bytes, which go now.
            for (ReceivedMime& received : snapshot.blocks)
                received.block = std::make_shared<FormatBlock>();
        }
        return snapshot;
    }

    void releaseNotKept()
    {
        if (notKept)
            destroy(std::exchange(notKept, nullptr), kOfferDestroy);
    }

    // Holds `offer` to be read again when its bytes could not be kept; lets it go otherwise.
    void keepOrRelease(wl_proxy* offer, const QList<QByteArray>& types, const SelectionSnapshot& snapshot)
    {
        if (!snapshot.notKept) {
            destroy(offer, kOfferDestroy);
            return;
        }
        notKept = offer;
        notKeptTypes = types;
    }

    void onSelection(wl_proxy* offer)
    {
        const bool first = std::exchange(initial, false);
        // The selection changed: the one held cannot be read any more.
        releaseNotKept();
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
        keepOrRelease(offer, types, snapshot);
        snapshot.initial = first;
        handler(std::move(snapshot));
    }

    // Reads the held selection again; a failed snapshot when it is gone.
    void readAgain()
    {
        SelectionSnapshot snapshot;
        if (notKept) {
            wl_proxy* offer = std::exchange(notKept, nullptr);
            snapshot = read(offer, notKeptTypes);
            keepOrRelease(offer, notKeptTypes, snapshot);
        } else {
            snapshot.failed = true;
        }
        snapshot.again = true;
        handler(std::move(snapshot));
    }

    void setSelection(QList<MimeBlock> content)
    {
        if (source)
            destroy(source, kSourceDestroy);
        served = std::move(content);
        servedCount->store(0);
        source = create(globals.dataControl, kCreateSource, globals.protocol->source);
        static const SourceListener listener = {
            [](void* data, wl_proxy*, const char* mime, int32_t fd) {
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
            [](void* data, wl_proxy* cancelled) {
                auto* state = static_cast<State*>(data);
                if (state->source == cancelled)
                    state->source = nullptr;
                destroy(cancelled, kSourceDestroy);
            },
        };
        addListener(source, listener, this);
        QList<QByteArray> types;
        for (const MimeBlock& block : served) {
            request(source, kSourceOffer, block.mime.constData());
            types.append(block.mime);
        }
        expectOwn = types;
        request(device, kSetSelection, source);
    }
};

namespace {

const OfferListener kOfferListener = {
    [](void* data, wl_proxy* offer, const char* mime) {
        static_cast<DataControlSession::State*>(data)->offers[offer].append(QByteArray(mime));
    },
};

const DeviceListener kDeviceListener = {
    [](void* data, wl_proxy*, wl_proxy* offer) {
        auto* state = static_cast<DataControlSession::State*>(data);
        state->offers.insert(offer, {});
        addListener(offer, kOfferListener, state);
    },
    [](void* data, wl_proxy*, wl_proxy* offer) {
        static_cast<DataControlSession::State*>(data)->onSelection(offer);
    },
    // finished: the seat went away; the selection is no longer told
    [](void*, wl_proxy*) {},
    // primary_selection (not bound for)
    [](void*, wl_proxy*, wl_proxy*) {},
};

// Connects and lists the globals; the state holds what it bound.
std::unique_ptr<DataControlSession::State> connect()
{
    auto state = std::make_unique<DataControlSession::State>();
    if (!state->compositor.open(kRegistryListener, &state->globals))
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
    if (!state || !state->globals.seat)
        return nullptr;
    Globals& globals = state->globals;
    // The standard protocol where offered, else the wlroots one. Version 1: the clipboard
    // alone, without the primary selection.
    if (globals.offered.extDataControl)
        globals.protocol = &kExtProtocol;
    else if (globals.offered.dataControl)
        globals.protocol = &kWlrProtocol;
    else
        return nullptr;
    const uint32_t name = globals.offered.extDataControl ? globals.extName : globals.wlrName;
    globals.dataControl = static_cast<wl_proxy*>(wl_registry_bind(state->compositor.registry, name, globals.protocol->manager, 1));
    state->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state->wakeFd < 0)
        return nullptr;
    state->handler = std::move(handler);
    state->device = create(globals.dataControl, kGetDevice, globals.protocol->device, globals.seat);
    addListener(state->device, kDeviceListener, state.get());
    return std::unique_ptr<DataControlSession>(new DataControlSession(std::move(state)));
}

DataControlSession::DataControlSession(std::unique_ptr<State> state)
    : state_(std::move(state))
{
    state_->servedCount = served_.get();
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

void DataControlSession::readAgain()
{
    again_ = true;
    wake();
}

void DataControlSession::setSelection(QList<MimeBlock> content)
{
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(content);
    }
    // At once, not when the session takes the content: a wait for the new content's first
    // reader must not end on the old one's.
    served_->store(0);
    wake();
}

void DataControlSession::run()
{
    wl_display* display = state_->compositor.display;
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
            if (again_.exchange(false))
                state_->readAgain();
        }
    }
}

} // namespace tc
