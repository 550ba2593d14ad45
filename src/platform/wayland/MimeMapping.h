#pragma once
#include "platform/Clipboard.h"
#include "platform/FormatBlock.h"
#include "platform/RegisteredFormats.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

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

// One MIME type of a selection as read from its owner; a large block is in a scratch file.
struct ReceivedMime {
    QByteArray mime;
    std::shared_ptr<FormatBlock> block;
};

// One clipboard format as held for reading: another program's (a large block is in a scratch
// file) or our own (in memory).
struct HeldFormat {
    FormatId format = 0;
    std::shared_ptr<const FormatBlock> block;
};

inline constexpr char kMarkerMime[] = "TamberClipData";

// The offered MIME types worth reading: the secret hint first, whose word decides whether
// anything else is read; then in the owner's order one text type (UTF-8 first), one picture
// type (PNG first), and every other type once. Aliases of the text and of the picture, and
// X11 protocol targets, are left unread.
[[nodiscard]] QList<QByteArray> mimeTypesToRead(const QList<QByteArray>& offered);

// True when the content says it is a password (the hint's data is "secret").
[[nodiscard]] bool isSecret(const QList<ReceivedMime>& content);

// The formats the store keeps for a selection read with mimeTypesToRead(): the text as CF_TEXT
// (its block ended by a NUL in place), a file: uri-list as CF_HDROP plus its FileName, every
// other type as a registered format named by the MIME type with its block unchanged. Nothing
// when a block cannot be read back or written: the content cannot be kept whole.
[[nodiscard]] std::optional<QList<HeldFormat>> formatsFromMime(const QList<ReceivedMime>& content,
                                                              RegisteredFormats& names);

// The MIME types a content in the store's terms is offered as, for the selection we own.
[[nodiscard]] QList<MimeBlock> mimeFromFormats(const QList<FormatBytes>& content, const RegisteredFormats& names);

} // namespace tc
