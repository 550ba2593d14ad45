#pragma once
#include "platform/Clipboard.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>

namespace tc {

class ClipboardListener;
class MessageWindow;
struct ClipboardContent;
struct ContentFormat;

// How often other programs asked for the data of the content this program put out last.
struct ContentReads {
    int count = 0;
};

// The Windows clipboard. Other programs' content is read whole by ClipboardListener as soon
// as they copy, on its own thread; each content read waits in a queue until it is marked, and
// open() shows the oldest. Marking another program's content lets it go from the queue and
// leaves the clipboard as its owner made it. The clipboard counts as marked while no content
// waits.
//
// This program's own content is served by a window on the program's thread, every format
// rendered when a program first asks for it, so that a paste is seen to be read (and so that
// a large block is copied only when someone wants it); while it is on the clipboard, open()
// shows what we wrote, marked when it carries the marker or was marked since.
class Win32Clipboard final : public Clipboard {
public:
    Win32Clipboard();
    ~Win32Clipboard() override;
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;

    // False when new content cannot be seen: the listener could not start.
    bool watching() const { return listener_ != nullptr; }
    std::shared_ptr<const ContentReads> reads() const { return reads_; }

    bool open() override;
    void close() override;
    bool empty() override;
    QList<FormatId> formats() override;
    QByteArray formatName(FormatId format) override;
    bool isAvailable(FormatId format) override;
    std::optional<QByteArray> data(FormatId format) override;
    std::optional<qint64> dataSize(FormatId format) override;
    bool streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink) override;
    bool lastReadFailed() const override { return lastReadFailed_; }
    bool lastReadNotKept() const override { return lastReadNotKept_; }
    bool setData(FormatId format, const QByteArray& bytes) override;
    FormatId registerFormat(const QByteArray& name) override;
    bool setText(const QByteArray& text) override;
    bool waitUntilRead(int timeoutMs) override;
    void setChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }

private:
    struct OwnContent {
        std::shared_ptr<ClipboardContent> content;
        bool marked = false;
    };

    std::shared_ptr<ClipboardContent> shown() const { return open_ ? shown_ : toShow(); }
    std::shared_ptr<ClipboardContent> toShow() const;
    const ContentFormat* find(FormatId format);
    void noteRead(const std::shared_ptr<ClipboardContent>& content);
    void receive(std::shared_ptr<ClipboardContent> content);
    void tellChanged();
    void tellChangedLater();
    bool isOurs() const;
    bool hold();
    bool take();
    bool offer(FormatId format, const QByteArray& bytes);
    void putOut();
    void markShown();
    void render(FormatId format);
    void renderAll();

    FormatId marker_ = 0;
    std::shared_ptr<ContentReads> reads_ = std::make_shared<ContentReads>();
    std::optional<OwnContent> ours_;
    // The content being written between empty() and close(), and whether it carries the marker.
    std::shared_ptr<ClipboardContent> writing_;
    bool writingMarked_ = false;
    // The clipboard is open for writing.
    bool held_ = false;
    std::deque<std::shared_ptr<ClipboardContent>> waiting_;
    std::shared_ptr<ClipboardContent> shown_;
    // Lives on the program's thread: the listener hands it what it read.
    QObject receiver_;
    // Serves our content; gone before the content it serves.
    std::unique_ptr<MessageWindow> renderer_;
    // Stopped first on destruction, before what it hands its contents to.
    std::unique_ptr<ClipboardListener> listener_;
    bool changedWhileOpen_ = false;
    std::function<void()> changed_;
    bool open_ = false;
    bool lastReadFailed_ = false;
    bool lastReadNotKept_ = false;
};

} // namespace tc
