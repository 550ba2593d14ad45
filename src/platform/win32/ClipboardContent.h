#pragma once
#include "platform/Clipboard.h"
#include "platform/FormatBlock.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace tc {

// The private format that says a content was seen already.
inline constexpr char kMarkerFormat[] = "TamberClipData";

// One format of a content, as the clipboard listed it.
struct ContentFormat {
    FormatId id = 0;
    QByteArray name; // registered formats only
    // Null when the content grew past kMaxContentBytes at this format: nothing was kept.
    std::shared_ptr<const FormatBlock> block;
    qint64 size = 0;
};

// A clipboard content, read whole when its owner put it out, or this program's own.
struct ClipboardContent {
    // It could not be opened or read whole: nothing can be trusted.
    bool failed = false;
    // Failed because its bytes could not be kept in the scratch folder: worth reading again.
    bool notKept = false;
    // Read once more on request, for a content that was not kept.
    bool again = false;
    QList<ContentFormat> formats;

    // The first format with `id`, or null.
    const ContentFormat* find(FormatId id) const
    {
        for (const ContentFormat& format : formats) {
            if (format.id == id)
                return &format;
        }
        return nullptr;
    }
};

} // namespace tc
