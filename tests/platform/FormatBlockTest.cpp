#include "platform/FormatBlock.h"
#include "support/CacheHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::CacheHome;

TEST(FormatBlock, KeepsLargeBlocksInAnUnnamedFileAndGivesThemBackInPieces)
{
    const CacheHome cache;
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
#ifndef _WIN32 // a file without a name is Linux's: Windows shows the scratch file until it is closed
        // Nothing with a name is left behind, during or after.
        EXPECT_TRUE(QDir(cache.path() + "/tamberclips").entryList(QDir::Files).isEmpty());
#endif
    }
    EXPECT_TRUE(QDir(cache.path() + "/tamberclips").entryList(QDir::Files).isEmpty()) << "nothing once closed";
}

TEST(FormatBlock, ABlockLargerThanTheMemoryPartFailsWhereTheScratchFolderCannotBeMade)
{
    const CacheHome cache;
    // A file in the folder's place stops even a user who may write anywhere.
    QFile squatter(cache.path() + "/tamberclips");
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    EXPECT_EQ(FormatBlock::scratchFolder(), squatter.fileName());
    FormatBlock block;
    EXPECT_TRUE(block.append(QByteArray(FormatBlock::kInMemoryBytes, 'x'))) << "all of it in memory";
    EXPECT_FALSE(block.append("y"));
}

} // namespace
} // namespace tc
