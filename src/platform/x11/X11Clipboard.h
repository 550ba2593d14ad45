#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"
#include "platform/x11/SelectionWatch.h"

#include <QMetaObject>

#include <functional>
#include <memory>

class QMimeData;

namespace tc {

class SelectionReader;
class SelectionRequestCounter;
class SelectionWriter;

// The CLIPBOARD selection of an X11 desktop in the Windows clipboard's terms, read and
// written through Qt's clipboard (SelectionReader and SelectionWriter say how targets and
// formats map onto each other).
//
// The marker "TamberClipData" cannot be added to another client's selection, and the source
// program must keep owning its clipboard. Marking therefore records which content the
// selection holds (SelectionWatch); the content counts as marked until the next copy, while
// nobody owns the selection, or while we own it with content that carries the marker target.
class X11Clipboard final : public Clipboard {
public:
    X11Clipboard();
    ~X11Clipboard() override;
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // False without a display or XFixes: then every content counts as marked.
    bool isWatching() const { return watch_ != nullptr; }

    bool open() override;
    void close() override;
    bool empty() override;
    QList<FormatId> formats() override;
    QByteArray formatName(FormatId format) override { return registered_.name(format); }
    bool isAvailable(FormatId format) override;
    std::optional<QByteArray> data(FormatId format) override;
    std::optional<qint64> dataSize(FormatId format) override;
    bool streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink) override;
    bool lastReadFailed() const override { return lastReadFailed_; }
    bool setData(FormatId format, const QByteArray& bytes) override;
    FormatId registerFormat(const QByteArray& name) override { return registered_.id(name); }
    std::optional<QImage> picture() override;
    bool setText(const QByteArray& text) override;
    bool waitUntilRead(int timeoutMs) override;
    void setChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }

private:
    // Content we put out: which it is, and whether it carries the marker target.
    struct OwnContent {
        SelectionStamp stamp;
        bool marked = false;
    };

    SelectionStamp currentStamp();
    bool isOurs();
    bool isMarked();
    void letQtHandleEvents(const std::function<bool()>& done, qint64 maxMs);
    SelectionStamp letQtCatchUp();
    std::unique_ptr<SelectionReader> startReading();
    // Runs `read` on the open look at the content, or on a look of its own.
    template <typename Read>
    auto read(Read read);
    bool commit(const QMimeData& content);

    std::unique_ptr<SelectionWatch> watch_;
    // Requests for the data of the content we put out last.
    std::unique_ptr<SelectionRequestCounter> requests_;
    RegisteredFormats registered_;
    std::unique_ptr<SelectionReader> reading_;
    // A look taken outside open(), for the next look at the same content: a picture read
    // before open() is then neither fetched nor decoded again. Dropped at close().
    std::unique_ptr<SelectionReader> nextLook_;
    std::unique_ptr<SelectionWriter> writing_;
    SelectionStamp marked_;
    // The content whose read failed last: marking it lets whatever came meanwhile count as new.
    std::optional<SelectionStamp> unreadable_;
    std::optional<OwnContent> ours_;
    // The selection as it was when Qt last told of a change.
    SelectionStamp seenByQt_;
    QMetaObject::Connection qtChanges_;
    std::function<void()> changed_;
    bool open_ = false;
    bool lastReadFailed_ = false;
};

} // namespace tc
