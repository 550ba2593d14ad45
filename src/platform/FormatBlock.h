#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tc {

// The bytes of one format as they arrive: held in memory up to kInMemoryBytes, the rest in an
// unnamed scratch file in the user's cache folder, so that a large block neither fills the
// memory nor outlives a crash on disk.
class FormatBlock {
public:
    static constexpr qint64 kInMemoryBytes = qint64(1) << 20;
    // The pieces streamed back are at most this large.
    static constexpr qint64 kPieceBytes = qint64(1) << 20;

    FormatBlock() = default;
    // Bytes that are in memory already stay there, however large: our own content.
    explicit FormatBlock(QByteArray bytes) : memory_(std::move(bytes)), size_(memory_.size()) {}
    ~FormatBlock();
    FormatBlock(const FormatBlock&) = delete;
    FormatBlock& operator=(const FormatBlock&) = delete;

    // False when the scratch file cannot be made or written.
    [[nodiscard]] bool append(QByteArrayView bytes);
    // The folder of the scratch files: the user's cache folder's "tamberclips".
    static QString scratchFolder();
    qint64 size() const { return size_; }

    // The whole block; nothing when the scratch file cannot be read back.
    [[nodiscard]] std::optional<QByteArray> bytes() const;
    // Hands the block to `sink` in pieces; false when it cannot be read back or `sink` refused.
    [[nodiscard]] bool stream(const std::function<bool(QByteArrayView)>& sink) const;

private:
    [[nodiscard]] bool spill();

    QByteArray memory_;
    int fd_ = -1;
    qint64 size_ = 0;
};

} // namespace tc
