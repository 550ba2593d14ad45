#include "capture/SecretContent.h"

#include "platform/Clipboard.h"

namespace tc {

bool isSecretContent(Clipboard& clipboard)
{
    for (const FormatId format : clipboard.formats()) {
        const QByteArray name = clipboard.formatName(format);
        if (name == "ExcludeClipboardContentFromMonitorProcessing" || name == "Clipboard Viewer Ignore")
            return true;
        if (name == "x-kde-passwordManagerHint") {
            // A hint that cannot be read is taken at its word: better one clip missed than a
            // password on disk.
            const auto hint = clipboard.data(format);
            if (!hint || hint->trimmed() == "secret")
                return true;
        }
        if (name == "CanIncludeInClipboardHistory") {
            const auto allowed = clipboard.data(format);
            if (allowed && allowed->size() >= 4 && allowed->left(4) == QByteArray(4, '\0'))
                return true;
        }
    }
    return false;
}

} // namespace tc
