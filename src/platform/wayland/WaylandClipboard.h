#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"
#include "platform/wayland/DataControlSession.h"

#include <QObject>

#include <deque>
#include <memory>

namespace tc {

// The clipboard of a Wayland desktop with data-control, in the Windows clipboard's terms. A
// session on its own thread reads each new selection as soon as it is set; the contents wait
// here, oldest first, until marked.
//
// A data-control client cannot add the marker to another program's selection: marking
// remembers that content as seen. Our own selection counts as marked when it carries the
// marker type.
class WaylandClipboard final : public Clipboard {
public:
    // Nothing when the compositor offers no data-control.
    [[nodiscard]] static std::unique_ptr<WaylandClipboard> start();
    ~WaylandClipboard() override;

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

    // True once another program has asked for the data of the content we set last; callable
    // from anywhere, for as long as the caller likes.
    [[nodiscard]] std::function<bool()> contentReadCheck() const;

    // A selection as the session read it, on the window's thread.
    void receive(const SelectionSnapshot& snapshot);

private:
    struct Content {
        QList<HeldFormat> formats;
        bool failed = false;
        // Failed because its bytes could not be kept: it is read again while it is the selection.
        bool notKept = false;
        bool tooLarge = false;
        bool marked = false;
        bool ours = false;
    };

    WaylandClipboard() = default;
    Content contentOf(const SelectionSnapshot& snapshot);
    // A content read again in place of the newest one, which could not be kept.
    void receiveAgain(const SelectionSnapshot& snapshot);
    const Content& looked();
    // True when the content looked at is the newest waiting one and could not be kept.
    bool canReadAgain(const Content& content) const;
    void noteRead(const Content& content);
    const HeldFormat* find(FormatId format);
    // The block of a format shown, when its bytes can be given.
    const FormatBlock* shownBlock(FormatId format);
    void commit(const QList<FormatBytes>& formats);
    void tellChanged();

    RegisteredFormats registered_;
    std::unique_ptr<DataControlSession> session_;
    // Lives on the window's thread: the session's news are delivered there.
    QObject context_;
    // Contents read but not yet marked, oldest first.
    std::deque<Content> waiting_;
    // The content marked last, or our own.
    Content current_{{}, false, false, false, true};
    std::optional<Content> shown_;
    // The content shown is the oldest waiting one (not current_).
    bool shownWaiting_ = false;
    std::optional<QList<FormatBytes>> writing_;
    std::function<void()> changed_;
    bool lastReadFailed_ = false;
    bool lastReadNotKept_ = false;
};

} // namespace tc
