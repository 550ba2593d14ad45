#include "core/ClipboardAccess.h"

#include "core/App.h"
#include "platform/Clipboard.h"

#include <QCoreApplication>
#include <QThread>

namespace tc {

constexpr int kOpenTries = 50;
constexpr int kOpenRetryMs = 20;

bool openClipboardRetry(Clipboard& clipboard)
{
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        if (clipboard.open())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(kOpenRetryMs);
    }
    return false;
}

void registerPrivateFormats(App& app)
{
    Clipboard& clipboard = *app.platform.clipboard;
    const bool opened = openClipboardRetry(clipboard);
    app.privateFormat = clipboard.registerFormat(kPrivateFormatName);
    app.htmlFormat = clipboard.registerFormat(kHtmlFormatName);
    if (opened)
        clipboard.close();
}

void markClipboard(App& app)
{
    Clipboard& clipboard = *app.platform.clipboard;
    if (!openClipboardRetry(clipboard))
        return;
    clipboard.setData(app.privateFormat, kMarkerData);
    clipboard.close();
}

} // namespace tc
