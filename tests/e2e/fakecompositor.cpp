// A Wayland compositor of the least kind, for tests: it offers a seat and the standard
// data-control protocol (ext-data-control-v1) and nothing else, and keeps one selection.
//
// usage: fakecompositor SOCKET-NAME   (a socket in XDG_RUNTIME_DIR; prints "ready" when listening)
// Lines on stdin:
//   copy MIME PATH       makes its own selection, offering MIME with the bytes of PATH
//   paste MIME OUTPATH   has the client's selection send MIME, writes it to OUTPATH and prints
//                        "pasted N" (N bytes), or "paste failed"
// Every data-control device is told each new selection, its setter's too.
#include "ext-data-control-v1-server-protocol.h"

#include <wayland-server.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPasteTimeoutMs = 5000;

struct Source {
    std::vector<std::string> mimes;
};

struct Compositor {
    wl_display* display = nullptr;
    std::vector<wl_resource*> devices;
    // Counts the selections; an offer of an older one receives nothing.
    uintptr_t generation = 0;
    // The selection: a client's source, or our own file, or nothing.
    wl_resource* source = nullptr;
    std::string ownMime;
    std::string ownPath;
    std::string input;
    // Set while the clients are destroyed at the end, when nobody is told anything.
    bool closing = false;
};

Compositor compositor;

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void offerReceive(wl_client*, wl_resource* offer, const char* mime, int32_t fd)
{
    const auto generation = reinterpret_cast<uintptr_t>(wl_resource_get_user_data(offer));
    if (generation == compositor.generation) {
        if (compositor.source)
            ext_data_control_source_v1_send_send(compositor.source, mime, fd); // the event carries a copy
        else if (compositor.ownMime == mime && !writeAll(fd, fileBytes(compositor.ownPath)))
            std::perror("fakecompositor: write");
    }
    ::close(fd);
}

void destroyResource(wl_client*, wl_resource* resource)
{
    wl_resource_destroy(resource);
}

const struct ext_data_control_offer_v1_interface kOfferImpl = {offerReceive, destroyResource};

std::vector<std::string> selectionTypes()
{
    if (compositor.source)
        return static_cast<Source*>(wl_resource_get_user_data(compositor.source))->mimes;
    if (!compositor.ownMime.empty())
        return {compositor.ownMime};
    return {};
}

// Tells one device the selection there is now.
void announceTo(wl_resource* device)
{
    if (!compositor.source && compositor.ownMime.empty()) {
        ext_data_control_device_v1_send_selection(device, nullptr);
        return;
    }
    wl_resource* offer = wl_resource_create(wl_resource_get_client(device), &ext_data_control_offer_v1_interface,
                                            wl_resource_get_version(device), 0);
    if (!offer) {
        wl_resource_post_no_memory(device);
        return;
    }
    wl_resource_set_implementation(offer, &kOfferImpl, reinterpret_cast<void*>(compositor.generation), nullptr);
    ext_data_control_device_v1_send_data_offer(device, offer);
    for (const std::string& mime : selectionTypes())
        ext_data_control_offer_v1_send_offer(offer, mime.c_str());
    ext_data_control_device_v1_send_selection(device, offer);
}

// Makes `source` (or our own file, or nothing) the selection and tells every device.
void replaceSelection(wl_resource* source, std::string ownMime, std::string ownPath)
{
    if (compositor.source && compositor.source != source)
        ext_data_control_source_v1_send_cancelled(compositor.source);
    compositor.source = source;
    compositor.ownMime = std::move(ownMime);
    compositor.ownPath = std::move(ownPath);
    ++compositor.generation;
    for (wl_resource* device : compositor.devices)
        announceTo(device);
}

void sourceOffer(wl_client*, wl_resource* source, const char* mime)
{
    static_cast<Source*>(wl_resource_get_user_data(source))->mimes.emplace_back(mime);
}

const struct ext_data_control_source_v1_interface kSourceImpl = {sourceOffer, destroyResource};

void sourceGone(wl_resource* source)
{
    delete static_cast<Source*>(wl_resource_get_user_data(source));
    if (compositor.source == source && !compositor.closing) {
        compositor.source = nullptr;
        replaceSelection(nullptr, {}, {});
    }
}

void deviceSetSelection(wl_client*, wl_resource*, wl_resource* source)
{
    replaceSelection(source, {}, {});
}

void deviceSetPrimarySelection(wl_client*, wl_resource*, wl_resource*) {}

const struct ext_data_control_device_v1_interface kDeviceImpl = {deviceSetSelection, destroyResource,
                                                          deviceSetPrimarySelection};

void deviceGone(wl_resource* device)
{
    std::erase(compositor.devices, device);
}

void managerCreateSource(wl_client* client, wl_resource* manager, uint32_t id)
{
    wl_resource* source = wl_resource_create(client, &ext_data_control_source_v1_interface,
                                             wl_resource_get_version(manager), id);
    if (!source) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(source, &kSourceImpl, new Source, sourceGone);
}

void managerGetDevice(wl_client* client, wl_resource* manager, uint32_t id, wl_resource*)
{
    wl_resource* device = wl_resource_create(client, &ext_data_control_device_v1_interface,
                                             wl_resource_get_version(manager), id);
    if (!device) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(device, &kDeviceImpl, nullptr, deviceGone);
    compositor.devices.push_back(device);
    // A new device is told at once what the selection is.
    announceTo(device);
}

const struct ext_data_control_manager_v1_interface kManagerImpl = {managerCreateSource, managerGetDevice,
                                                            destroyResource};

void bindManager(wl_client* client, void*, uint32_t version, uint32_t id)
{
    wl_resource* manager = wl_resource_create(client, &ext_data_control_manager_v1_interface, int(version), id);
    if (!manager) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(manager, &kManagerImpl, nullptr, nullptr);
}

// The seat is only named in get_data_device; no client here asks it for devices.
void bindSeat(wl_client* client, void*, uint32_t version, uint32_t id)
{
    wl_resource* seat = wl_resource_create(client, &wl_seat_interface, int(version), id);
    if (!seat) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(seat, nullptr, nullptr, nullptr);
}

// Asks the client's selection for `mime` and writes what it sends to `outPath`.
void paste(const std::string& mime, const std::string& outPath)
{
    int ends[2];
    if (!compositor.source || ::pipe2(ends, O_CLOEXEC) != 0) {
        std::puts("paste failed");
        return;
    }
    ext_data_control_source_v1_send_send(compositor.source, mime.c_str(), ends[1]);
    ::close(ends[1]);
    wl_display_flush_clients(compositor.display);
    std::string bytes;
    bool ended = false;
    char piece[65536];
    for (;;) {
        pollfd wait{ends[0], POLLIN, 0};
        if (::poll(&wait, 1, kPasteTimeoutMs) <= 0)
            break;
        const ssize_t got = ::read(ends[0], piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ended = got == 0;
            break;
        }
        bytes.append(piece, size_t(got));
    }
    ::close(ends[0]);
    std::ofstream out(outPath, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (ended && out)
        std::printf("pasted %zu\n", bytes.size());
    else
        std::puts("paste failed");
}

void handleLine(const std::string& line)
{
    std::istringstream words(line);
    std::string verb, mime, path;
    words >> verb >> mime >> path;
    if (verb == "copy" && !path.empty())
        replaceSelection(nullptr, mime, path);
    else if (verb == "paste" && !path.empty())
        paste(mime, path);
    else
        std::fprintf(stderr, "fakecompositor: unknown line: %s\n", line.c_str());
    std::fflush(stdout);
}

int onInput(int fd, uint32_t, void*)
{
    char piece[4096];
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got <= 0) {
        if (got < 0 && errno == EINTR)
            return 0;
        wl_display_terminate(compositor.display); // the test is done with us
        return 0;
    }
    compositor.input.append(piece, size_t(got));
    for (size_t end; (end = compositor.input.find('\n')) != std::string::npos;) {
        const std::string line = compositor.input.substr(0, end);
        compositor.input.erase(0, end + 1);
        handleLine(line);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOCKET-NAME\n", argv[0]);
        return 2;
    }
    compositor.display = wl_display_create();
    if (!compositor.display || wl_display_add_socket(compositor.display, argv[1]) != 0) {
        std::perror("fakecompositor: socket");
        return 1;
    }
    if (!wl_global_create(compositor.display, &wl_seat_interface, 1, nullptr, bindSeat)
        || !wl_global_create(compositor.display, &ext_data_control_manager_v1_interface, 1, nullptr, bindManager)
        || !wl_event_loop_add_fd(wl_display_get_event_loop(compositor.display), STDIN_FILENO, WL_EVENT_READABLE,
                                 onInput, nullptr)) {
        std::fputs("fakecompositor: could not set up\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    wl_display_run(compositor.display);
    compositor.closing = true;
    wl_display_destroy_clients(compositor.display);
    wl_display_destroy(compositor.display);
    return 0;
}
