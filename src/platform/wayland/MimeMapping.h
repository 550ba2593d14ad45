#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"

#include <QByteArray>
#include <QList>

namespace tc {

// One MIME type of a Wayland selection and its bytes.
struct MimeBlock {
    QByteArray mime;
    QByteArray bytes;
};

// One clipboard format and its block, in the store's terms.
struct FormatBytes {
    FormatId format = 0;
    QByteArray bytes;
};

inline constexpr char kMarkerMime[] = "TamberClipData";
inline constexpr char kSecretHintMime[] = "x-kde-passwordManagerHint";

// The offered MIME types worth reading, in the owner's order: one text type (UTF-8 first),
// one picture type (PNG first), the secret hint, and every other type once. Aliases of the
// text and of the picture, and X11 protocol targets, are left unread.
[[nodiscard]] QList<QByteArray> mimeTypesToRead(const QList<QByteArray>& offered);

// True when the content says it is a password (the hint's data is "secret").
[[nodiscard]] bool isSecret(const QList<MimeBlock>& content);

// The formats the store keeps for a selection read with mimeTypesToRead(): the text as CF_TEXT
// (ended by a NUL), a file: uri-list as CF_HDROP plus its FileName, every other type as a
// registered format named by the MIME type with its bytes unchanged.
[[nodiscard]] QList<FormatBytes> formatsFromMime(const QList<MimeBlock>& content, RegisteredFormats& names);

// The MIME types a content in the store's terms is offered as, for the selection we own.
[[nodiscard]] QList<MimeBlock> mimeFromFormats(const QList<FormatBytes>& content, const RegisteredFormats& names);

} // namespace tc
