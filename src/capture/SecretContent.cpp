#include "capture/SecretContent.h"

#include "platform/Clipboard.h"

namespace tc {

namespace {

QByteArray hintValue(const QByteArray& hint)
{
    QByteArray value = hint;
    while (value.endsWith('\0'))
        value.chop(1);
    return value.trimmed();
}

} // namespace

bool isSecretContent(Clipboard& clipboard)
{
    for (const FormatId format : clipboard.formats()) {
        const QByteArray name = clipboard.formatName(format);
        if (name == "ExcludeClipboardContentFromMonitorProcessing" || name == "Clipboard Viewer Ignore")
            return true;
        if (name.compare(kSecretHintFormat, Qt::CaseInsensitive) == 0) {
            // A hint that cannot be read is taken at its word: better one clip missed than a
            // password on disk. Owners write the value in any case, some with a line end or a
            // NUL after it.
            const auto hint = clipboard.data(format);
            if (!hint || hintValue(*hint).compare("secret", Qt::CaseInsensitive) == 0)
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
