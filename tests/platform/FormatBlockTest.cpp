#include "platform/FormatBlock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(FormatBlock, KeepsLargeBlocksInAnUnnamedFileAndGivesThemBackInPieces)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    for (const qint64 size : {qint64(0), qint64(5), FormatBlock::kInMemoryBytes, 3 * FormatBlock::kInMemoryBytes + 7}) {
        SCOPED_TRACE(size);
        QByteArray expected(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            expected[i] = char(i * 7 % 251);
        FormatBlock appended;
        // Arrives in uneven pieces, as from a clipboard owner.
        for (qint64 at = 0; at < size; at += 300000)
            ASSERT_TRUE(appended.append(QByteArrayView(expected).sliced(at, std::min<qint64>(300000, size - at))));
        // Our own content, held in memory whole.
        const FormatBlock given(expected);
        for (const FormatBlock* block : {static_cast<const FormatBlock*>(&appended), &given}) {
            SCOPED_TRACE(block == &given ? "given whole" : "appended");
            EXPECT_EQ(block->size(), size);
            EXPECT_EQ(block->bytes(), expected);
            QByteArray streamed;
            qint64 largestPiece = 0;
            EXPECT_TRUE(block->stream([&](QByteArrayView piece) {
                largestPiece = std::max<qint64>(largestPiece, piece.size());
                streamed.append(piece);
                return true;
            }));
            EXPECT_EQ(streamed, expected);
            EXPECT_LE(largestPiece, FormatBlock::kPieceBytes);
            EXPECT_FALSE(block->stream([](QByteArrayView) { return false; })) << "a sink that refuses ends it";
        }
        // Nothing with a name is left behind, during or after.
        EXPECT_TRUE(QDir(cache.path() + "/tamberclips").entryList(QDir::Files).isEmpty());
    }
    qputenv("XDG_CACHE_HOME", savedCache);
}

} // namespace
} // namespace tc
