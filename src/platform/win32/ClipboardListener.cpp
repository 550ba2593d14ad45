#include "platform/win32/ClipboardListener.h"

#include "platform/win32/ClipboardFormatKinds.h"
#include "platform/win32/ClipboardOpen.h"
#include "platform/win32/FormatNames.h"
#include "platform/win32/MessageWindow.h"

#include <QtGlobal>

#include <algorithm>
#include <future>

namespace tc {

namespace {

constexpr UINT kReadAgainMessage = WM_APP + 1;
constexpr UINT kStopMessage = WM_APP + 2;

bool ownedByThisProcess(HWND owner)
{
    DWORD process = 0;
    return owner && GetWindowThreadProcessId(owner, &process) != 0 && process == GetCurrentProcessId();
}

// The block's bytes into `block`, in pieces, so that a large one goes to the scratch file.
bool keep(FormatBlock& block, const char* bytes, qint64 size)
{
    for (qint64 at = 0; at < size; at += FormatBlock::kPieceBytes) {
        if (!block.append(QByteArrayView(bytes + at, std::min(FormatBlock::kPieceBytes, size - at))))
            return false;
    }
    return true;
}

// One format's data; false when it could not be kept.
bool readFormat(ContentFormat& format, qint64& total)
{
    const HANDLE handle = GetClipboardData(format.id);
    if (!handle)
        return true; // the owner has none to give: the format stays empty
    format.size = qint64(GlobalSize(handle));
    total += format.size;
    if (total > kMaxContentBytes)
        return true;
    const auto* bytes = static_cast<const char*>(GlobalLock(handle));
    if (!bytes)
        return true;
    auto block = std::make_shared<FormatBlock>();
    const bool kept = keep(*block, bytes, format.size);
    GlobalUnlock(handle);
    if (kept)
        format.block = std::move(block);
    return kept;
}

} // namespace

std::shared_ptr<ClipboardContent> readClipboardContent(HWND reader)
{
    auto content = std::make_shared<ClipboardContent>();
    if (!openClipboardRetrying(reader)) {
        content->failed = true;
        return content;
    }
    if (ownedByThisProcess(GetClipboardOwner())) {
        CloseClipboard();
        return nullptr;
    }
    qint64 total = 0;
    FormatId id = 0;
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        id = EnumClipboardFormats(id);
        if (id == 0) {
            // The end of the list, or the owner went away under us.
            content->failed = GetLastError() != ERROR_SUCCESS;
            break;
        }
        if (!isMemoryBlockFormat(id))
            continue;
        ContentFormat format{id, registeredFormatName(id), nullptr, 0};
        if (format.name == kMarkerFormat) {
            CloseClipboard();
            return nullptr;
        }
        if (!readFormat(format, total)) {
            content->failed = content->notKept = true;
            break;
        }
        content->formats.append(std::move(format));
    }
    CloseClipboard();
    return content;
}

std::unique_ptr<ClipboardListener> ClipboardListener::start(Deliver deliver)
{
    std::unique_ptr<ClipboardListener> listener(new ClipboardListener(std::move(deliver)));
    std::promise<HWND> started;
    std::future<HWND> window = started.get_future();
    listener->thread_ = std::thread([&started, self = listener.get()] {
        self->run([&started](HWND window) { started.set_value(window); });
    });
    listener->window_ = window.get();
    if (!listener->window_) {
        listener->thread_.join();
        return nullptr;
    }
    return listener;
}

ClipboardListener::~ClipboardListener()
{
    if (!PostMessageW(window_, kStopMessage, 0, 0))
        qWarning("The clipboard listener could not be told to stop");
    thread_.join();
}

bool ClipboardListener::readAgain()
{
    return PostMessageW(window_, kReadAgainMessage, 0, 0);
}

void ClipboardListener::run(std::function<void(HWND)> started)
{
    HWND handle = nullptr;
    MessageWindow window([this, &handle](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLIPBOARDUPDATE || message == kReadAgainMessage) {
            if (std::shared_ptr<ClipboardContent> content = readClipboardContent(handle)) {
                content->again = message == kReadAgainMessage;
                deliver_(std::move(content));
            }
            return 0;
        }
        if (message == kStopMessage) {
            PostQuitMessage(0);
            return 0;
        }
        return std::nullopt;
    });
    handle = window.handle();
    const bool listening = handle && AddClipboardFormatListener(handle);
    started(listening ? handle : nullptr);
    if (!listening)
        return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    RemoveClipboardFormatListener(handle);
}

} // namespace tc
