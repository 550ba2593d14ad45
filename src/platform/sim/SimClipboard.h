#pragma once
#include "platform/Clipboard.h"
#include "platform/RegisteredFormats.h"

#include <QHash>

#include <utility>

namespace tc {

// An in-memory clipboard that behaves like the Windows one: registered names get ids from
// 0xC000, content is an ordered list of formats, new content written by empty(), setData()
// and close() takes effect at close(), and setData() without empty() adds a format to the
// content already there (that is how the marker goes on). Tests arrange what other programs
// copy and read back what the program put there.
class SimClipboard final : public Clipboard {
public:
    using Content = QList<std::pair<FormatId, QByteArray>>;

    // Another program copies: its content replaces everything, the marker included, and the
    // change handler is told.
    void copyFromOtherProgram(const Content& content);
    // Another program copies while the content before it is not yet marked as seen: it waits
    // behind it, as a backend that reads every copy at once keeps it, and comes up (with the
    // change handler told) when the content before it is marked.
    void queueFromOtherProgram(const Content& content) { waiting_.append(content); }
    // What dataSize() tells for a format of the content until it changes, as of an owner
    // that announces more than it sends; data() and streamData() then give nothing.
    void setAnnouncedSize(FormatId format, qint64 size) { announced_[format] = size; }
    // The next `count` open() calls fail, as while another program holds the clipboard open.
    void setBusy(int count) { busyOpens_ = count; }
    // While set, the owner never answers: data() gives nothing and says so.
    void setReadFailure(bool failing) { readFailure_ = failing; }
    // While set, another program's content cannot be kept on its way in (the scratch folder
    // cannot be written): no formats, no data, and lastReadNotKept() says so.
    void setNotKept(bool failing) { notKept_ = failing; }
    const Content& content() const { return content_; }
    // How many times this program put new content on the clipboard (close() after empty(),
    // and setText()).
    int commitCount() const { return commitCount_; }
    // How many times the program waited for its content to be read.
    int readWaitCount() const { return readWaitCount_; }
    bool isOpen() const { return open_; }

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
    bool lastReadNotKept() const override { return lastReadNotKept_; }
    bool setData(FormatId format, const QByteArray& bytes) override;
    FormatId registerFormat(const QByteArray& name) override { return registered_.id(name); }
    bool setText(const QByteArray& text) override;
    // Another program reads our content at once; nobody reads another program's.
    bool waitUntilRead(int timeoutMs) override;
    void setChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }

private:
    // The content a reader sees now: the new content while it is being written.
    const Content& visible() const { return writing_ ? pending_ : content_; }
    bool lostOnTheWayIn() const { return notKept_ && !ours_ && !writing_; }
    // Notes how a read went: the owner answered unless `ownerFailed`.
    void noteRead(bool ownerFailed);
    void replaceContent(const Content& content, bool ours);

    Content content_;
    Content pending_;
    QList<Content> waiting_;
    RegisteredFormats registered_;
    QHash<FormatId, qint64> announced_;
    std::function<void()> changed_;
    int busyOpens_ = 0;
    int commitCount_ = 0;
    int readWaitCount_ = 0;
    bool ours_ = false;
    bool open_ = false;
    bool writing_ = false;
    bool markedWhileOpen_ = false;
    bool readFailure_ = false;
    bool lastReadFailed_ = false;
    bool notKept_ = false;
    bool lastReadNotKept_ = false;
};

} // namespace tc
