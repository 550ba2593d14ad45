#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"
#include "platform/x11/ClipboardSnapshot.h"
#include "platform/x11/SelectionWatch.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

class QMimeData;

namespace tc {

class SelectionReader;
class SelectionRequestCounter;
class SelectionWriter;

// The CLIPBOARD selection of an X11 desktop in the Windows clipboard's terms. Other programs'
// content is read whole by SelectionReader as soon as they copy, on its own thread; this
// program's own content is written through Qt's clipboard (SelectionWriter says how formats
// become targets).
//
// The marker "TamberClipData" cannot be added to another client's selection, and the source
// program must keep owning its clipboard. Each content read waits in a queue until it is
// marked; open() shows the oldest. The clipboard counts as marked while no content waits: an
// owner that quits brings none, a new copy (even of the same text) does. This program's own
// content is never read from the server: while it is on the clipboard, open() shows what we
// wrote, marked when it carries the marker target or was marked since. Without a display or
// XFixes nothing is watched, and every content counts as marked.
class X11Clipboard final : public Clipboard {
public:
    X11Clipboard();
    ~X11Clipboard() override;
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    bool open() override;
    void close() override;
    bool empty() override;
    QList<FormatId> formats() override;
    QByteArray formatName(FormatId format) override { return registered_.name(format); }
    bool isAvailable(FormatId format) override;
    std::optional<QByteArray> data(FormatId format) override;
    std::optional<qint64> dataSize(FormatId format) override;
    bool streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink) override;
    std::shared_ptr<const FormatBlock> block(FormatId format) override;
    bool lastReadFailed() const override { return lastReadFailed_; }
    bool lastReadNotKept() const override { return lastReadNotKept_; }
    bool setData(FormatId format, const QByteArray& bytes) override;
    FormatId registerFormat(const QByteArray& name) override { return registered_.id(name); }
    bool setText(const QByteArray& text) override;
    bool waitUntilRead(int timeoutMs) override;
    void setChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }

private:
    // What open() shows, or outside open() what it would show.
    std::shared_ptr<ClipboardSnapshot> shown() { return open_ ? shown_ : toShow(); }
    std::shared_ptr<ClipboardSnapshot> toShow();
    const SnapshotFormat* find(FormatId format);
    FormatId idOf(const SnapshotFormat& format);
    void noteRead(const std::shared_ptr<ClipboardSnapshot>& snapshot);
    void receive(std::shared_ptr<ClipboardSnapshot> snapshot);
    void tellChanged();

    SelectionStamp currentStamp();
    bool isOurs();
    void letQtHandleEvents(const std::function<bool()>& done, qint64 maxMs);
    SelectionStamp letQtCatchUp();
    bool commit(const QMimeData& content);
    void noteWritten(FormatId format, const QByteArray& bytes);

    std::unique_ptr<SelectionWatch> watch_;
    // Requests for the data of the content we put out last.
    std::unique_ptr<SelectionRequestCounter> requests_;
    RegisteredFormats registered_;
    std::unique_ptr<SelectionWriter> writing_;
    // The content we put out last: which it is, what it holds, and whether it counts as seen.
    struct OwnContent {
        SelectionStamp stamp;
        std::shared_ptr<ClipboardSnapshot> snapshot;
        bool marked = false;
    };
    std::optional<OwnContent> ours_;
    // The formats of the content being written, as they will read back.
    std::shared_ptr<ClipboardSnapshot> written_;
    SnapshotQueue waiting_;
    std::shared_ptr<ClipboardSnapshot> shown_;
    // Lives on the program's thread: the reader hands it what it read.
    QObject receiver_;
    // Stopped first on destruction, before what it hands its contents to.
    std::unique_ptr<SelectionReader> reader_;
    // A content came while the clipboard was open: the handler is told at close().
    bool changedWhileOpen_ = false;
    // The selection as it was when Qt last told of a change.
    SelectionStamp seenByQt_;
    QMetaObject::Connection qtChanges_;
    std::function<void()> changed_;
    bool open_ = false;
    bool lastReadFailed_ = false;
    bool lastReadNotKept_ = false;
};

} // namespace tc
