/*
 * Opens the clipboard with bounded retries, registers the program's marker and HTML formats, and
 * writes the marker into the clipboard.
 */
#include "core/ClipboardAccess.h"

#include "core/ClipFormats.h"
#include "platform/Clipboard.h"

#include <QCoreApplication>
#include <QThread>

namespace tc {

constexpr int kOpenTries = 50;
constexpr int kOpenRetryMs = 20;

bool openClipboardRetry(Clipboard& clipboard)
{
    // 50 tries with 20 ms sleeps between them give about one second at most, and events are
    // processed between tries.
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        if (clipboard.open())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(kOpenRetryMs);
    }
    return false;
}

void registerPrivateFormats(Clipboard& clipboard, ClipFormats& formats)
{
    const bool opened = openClipboardRetry(clipboard);
    // The formats are registered even when opening failed; only the close is skipped then.
    formats.privateFormat = clipboard.registerFormat(kPrivateFormatName);
    formats.htmlFormat = clipboard.registerFormat(kHtmlFormatName);
    if (opened)
        clipboard.close();
}

void markClipboard(Clipboard& clipboard, const ClipFormats& formats)
{
    if (!openClipboardRetry(clipboard))
        return;
    clipboard.setData(formats.privateFormat, kMarkerData);
    clipboard.close();
}

} // namespace tc
