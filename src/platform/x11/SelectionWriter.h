#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"

#include <memory>

class QMimeData;

namespace tc {

// New clipboard content in the formats of the clip store, as the targets Qt will serve:
//   1 (CF_TEXT)      -> text/plain (and so UTF8_STRING, STRING, TEXT), without its NULs
//   8 (CF_DIB)       -> image/png and image/bmp, unless the content has the original target
//   15 (CF_HDROP)    -> text/uri-list of file: URLs
//   a registered one -> the target of that name, bytes unchanged; "HTML Format" also as
//                       text/html from its StartHTML offset on, unless the content has its own
class SelectionWriter {
public:
    // Starts from `start` (a copy of it) when given, to add formats to content already out.
    SelectionWriter(const RegisteredFormats& formats, const QMimeData* start);
    ~SelectionWriter();

    // False when the format cannot be served: a predefined one without a meaning here, or
    // bytes that are not what the format says.
    bool set(FormatId format, const QByteArray& bytes);
    const QMimeData& content() const { return *mime_; }

private:
    bool setPicture(const QByteArray& dib);
    bool setFileList(const QByteArray& hdrop);
    bool setNamed(const QByteArray& name, const QByteArray& bytes);

    const RegisteredFormats& formats_;
    std::unique_ptr<QMimeData> mime_;
};

// A copy of `content` that Qt may own.
std::unique_ptr<QMimeData> copyOf(const QMimeData& content);

} // namespace tc
