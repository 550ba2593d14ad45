#pragma once
#include "platform/FormatBlock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace tc {

// A clipboard format: a predefined number (1 text, 8 device-independent bitmap, 15 file
// list, ...) or the number a registered name was given in this run (0xC000 and above).
using FormatId = quint32;

constexpr FormatId kFirstRegisteredFormat = 0xC000;

// A content larger than this in all its formats is not read: it would fill the memory and the
// disk of a desktop that runs all day. Its formats report a larger dataSize() and give no data.
constexpr qint64 kMaxContentBytes = qint64(256) * 1024 * 1024;

// The format a password manager adds to its content: the value "secret", in any letter case,
// keeps the content out of the store.
inline constexpr char kSecretHintFormat[] = "x-kde-passwordManagerHint";

// Contents read but not yet marked wait in a queue no longer than this: when the program falls
// far behind, the oldest are let go rather than the memory.
constexpr std::size_t kMaxWaitingContents = 64;

// The desktop clipboard in the terms the clip store is written in: an owner's content is a
// list of formats in the owner's order, each a block of bytes; registered formats are named.
//
// Reading: open(), formats()/formatName()/isAvailable()/data(), close().
// Writing: open(), empty(), setData() for each format, close(); the new content takes
// effect at close() and this program then owns the clipboard.
// Marking: setData(marker, bytes) without empty() on another program's content marks that
// content as seen, without taking the clipboard from its owner; isAvailable(marker) then
// stays true until the content changes (a new copy, even of the same text).
//
// New content is read as soon as its owner takes the clipboard, where the backend can, so
// that copies made in quick succession are each seen: open() then shows the oldest content
// not yet marked, and marking it brings up the next (the change handler is called again).
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Opens the clipboard for this program; false while it cannot be had now.
    virtual bool open() = 0;
    virtual void close() = 0;

    // Starts new content owned by this program (only while open).
    virtual bool empty() = 0;
    virtual QList<FormatId> formats() = 0;
    // The name of a registered format; empty for a predefined one.
    virtual QByteArray formatName(FormatId format) = 0;
    virtual bool isAvailable(FormatId format) = 0;
    // The format's whole data block; nothing when it cannot be had: the owner has none,
    // refused, did not answer in time or went away (see lastReadFailed()).
    virtual std::optional<QByteArray> data(FormatId format) = 0;
    // The size in bytes of what data() would give for the format, without reading it;
    // nothing when the format is not there or its size cannot be known.
    virtual std::optional<qint64> dataSize(FormatId format) = 0;
    // Hands what data() would give to `sink` piece by piece, so that a large block is never
    // held whole in memory. False when it cannot be had (see lastReadFailed()) or `sink`
    // returned false.
    virtual bool streamData(FormatId format, const std::function<bool(QByteArrayView)>& sink) = 0;
    // What data() would give, as a block that stays valid, and may be read on another thread,
    // after the clipboard is closed and the content marked: a large block is then not copied.
    // Null when data() would give nothing (see lastReadFailed()).
    virtual std::shared_ptr<const FormatBlock> block(FormatId format)
    {
        std::optional<QByteArray> bytes = data(format);
        return bytes ? std::make_shared<const FormatBlock>(std::move(*bytes)) : nullptr;
    }
    // True when the last formats(), isAvailable() or data() failed because the
    // owner did not answer or went away, so the content as a whole cannot be trusted.
    virtual bool lastReadFailed() const = 0;
    // True when that failure was ours, not the owner's: the content could not be kept in the
    // scratch folder (FormatBlock). Left unmarked, it is read again while its owner still has
    // the clipboard.
    virtual bool lastReadNotKept() const = 0;
    virtual bool setData(FormatId format, const QByteArray& bytes) = 0;
    // The id of a named format, the same for the same name throughout the run; 0 on failure.
    virtual FormatId registerFormat(const QByteArray& name) = 0;

    // Replaces the content with plain text (needs no open()).
    virtual bool setText(const QByteArray& text) = 0;

    // Lets the program's events run until another program has asked for the data of the
    // content this program last put on the clipboard (not only its list of targets), or until
    // the time is up; true when it was read.
    virtual bool waitUntilRead(int timeoutMs) = 0;

    // Called on the program's own thread whenever new content may be ready to read: another
    // program copied, or content waiting behind the content just marked. It may be called
    // when there is nothing new.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

} // namespace tc
