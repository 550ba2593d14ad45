/*
 * Checks copyClip and replaceClipKeepingName between a palette slot and a group slot of a
 * temporary data folder. Slots creates the Clips and Lib0 folders, writes a slot's clip file and
 * optional companion file, reads files back, and lists what is left outside the source. Except on
 * Windows, a file size limit makes the write of a large clip fail, to check that a failed change
 * leaves the target as it was with no scratch or journal file behind.
 */
#include "store/ClipTransfers.h"

#include "store/ClipThumbFile.h"
#include "store/StoreFile.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// A data folder with a source clip in palette slot 0 and a target in group slot 5.
struct Slots {
    Slots()
    {
        createFolder(data + "Clips/");
        createFolder(data + "Lib0/");
    }
    // With no thumb bytes, the slot gets no companion file at all, which several cases use.
    void put(const ClipPaths& paths, const QByteArray& clip, const std::optional<QByteArray>& thumb)
    {
        ASSERT_TRUE(writeWholeFile(paths.clipFile, clip));
        if (thumb) {
            ASSERT_TRUE(writeWholeFile(paths.thumbFile, *thumb));
        }
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "(missing)" rather than empty, so it can never match expected
        // bytes, including an expected empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Every file of the data folder but the source's, which no change here may touch.
    QStringList leftovers() const
    {
        // Hidden files are listed too, so a leftover scratch file cannot escape the check.
        QStringList names = QDir(data + "Lib0/").entryList(QDir::Files | QDir::Hidden);
        names << QDir(data).entryList(QDir::Files | QDir::Hidden);
        return names;
    }

    test::TempFolder dir;
    QString data = dir.file("Data/");
    ClipPaths from = paletteClipPaths(data + "Clips/", 0, 0);
    ClipPaths to = groupClipPaths(data + "Lib0/", 0, 5);
};

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
// A clip file larger than any limit below, which lets the journal and a companion file through.
const QByteArray kBigClip(64 * 1024, 'c');
// 16 KiB is well below kBigClip's 64 KiB but above the small companion and journal files, so only
// the clip file's write fails.
constexpr rlim_t kLimit = 16 * 1024;

TEST(ClipTransfers, ACopyThatFailsLeavesNothingOfItAtTheTarget)
{
    struct Case {
        const char* what;
        QByteArray clip;
        bool limited;
        bool done;
    };
    const Case cases[] = {
        {"copied", "clip bytes", false, true},
        {"the clip file does not fit after its companion file did", kBigClip, true, false},
    };
    for (const Case& c : cases) {
        Slots s;
        const QByteArray thumb = "preview" + namedTrailer("source", 0xC0C0FF);
        s.put(s.from, c.clip, thumb);
        StepsResult result;
        {
            // The limit lives in an optional inside the block, so it is lifted before the checks
            // below read and list files.
            std::optional<test::FileSizeLimit> limit;
            if (c.limited)
                limit.emplace(kLimit);
            result = copyClip(s.data, s.from, s.to);
        }
        EXPECT_EQ(result.done, c.done) << c.what;
        EXPECT_EQ(Slots::read(s.from.clipFile), c.clip) << c.what;
        EXPECT_EQ(Slots::read(s.from.thumbFile), thumb) << c.what;
        if (c.done) {
            EXPECT_EQ(Slots::read(s.to.clipFile), c.clip) << c.what;
            EXPECT_EQ(Slots::read(s.to.thumbFile), thumb) << c.what;
        } else {
            // The failure names the source clip file, the one whose copy did not fit.
            EXPECT_EQ(result.failedFile, s.from.clipFile) << c.what;
            // Both Lib0 and the data folder are empty, so no companion file stays behind without
            // its clip and no journal is left.
            EXPECT_EQ(s.leftovers(), QStringList()) << c.what << ": no name without its clip";
        }
    }
}
#endif

TEST(ClipTransfers, AReplacedClipKeepsTheTargetsNameAndColour)
{
    const QByteArray kept = namedTrailer("kept", 0x80FF80);
    const QByteArray untitled = captureTrailer("Untitled");
    struct Case {
        const char* what;
        std::optional<QByteArray> sourceThumb;
        std::optional<QByteArray> targetThumb;
        QByteArray thumbAfter;
        bool untitled;
    };
    // A target without a readable trailer (50 bytes only, or no file) gets "Untitled" and the
    // untitled flag. With no companion file on either side, the body is kNoClipBody. With no
    // source companion, the target's companion stays as it was.
    const Case cases[] = {
        {"named target", "new preview" + captureTrailer("new"), "old preview" + kept, "new preview" + kept, false},
        {"target without a trailer", "new preview" + captureTrailer("new"), QByteArray(50, 'x'),
         "new preview" + untitled, true},
        {"target without a companion file", "new preview" + captureTrailer("new"), std::nullopt,
         "new preview" + untitled, true},
        {"no companion file on either side", std::nullopt, std::nullopt, kNoClipBody + untitled, true},
        {"source without a companion file", std::nullopt, "old preview" + kept, "old preview" + kept, false},
    };
    for (const Case& c : cases) {
        Slots s;
        s.put(s.from, "new clip", c.sourceThumb);
        s.put(s.to, "old clip", c.targetThumb);
        const ClipReplacement result = replaceClipKeepingName(s.data, s.from, s.to);
        EXPECT_TRUE(result.change.done) << c.what;
        // The companion file counts as written in every case, even when it is left as it was.
        EXPECT_TRUE(result.companionWritten) << c.what;
        EXPECT_EQ(result.untitled, c.untitled) << c.what;
        EXPECT_EQ(Slots::read(s.to.clipFile), "new clip") << c.what;
        EXPECT_EQ(Slots::read(s.to.thumbFile), c.thumbAfter) << c.what;
        EXPECT_EQ(Slots::read(s.from.clipFile), "new clip") << c.what << ": the source stays";
    }
}

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
TEST(ClipTransfers, AReplacementThatFailsLeavesTheTargetAsItWas)
{
    Slots s;
    s.put(s.from, kBigClip, "new preview" + captureTrailer("new"));
    const QByteArray oldThumb = "old preview" + namedTrailer("kept", 0x80FF80);
    s.put(s.to, "old clip", oldThumb);
    ClipReplacement result;
    {
        test::FileSizeLimit limit(kLimit);
        result = replaceClipKeepingName(s.data, s.from, s.to);
    }
    // The clip did not fit, yet the companion step reports written: the target's old companion
    // file is still back in place afterwards.
    EXPECT_FALSE(result.change.done);
    EXPECT_TRUE(result.companionWritten);
    EXPECT_EQ(Slots::read(s.to.clipFile), "old clip");
    EXPECT_EQ(Slots::read(s.to.thumbFile), oldThumb);
    // Lib0 keeps only the target's two original files and the data folder root holds nothing, so
    // no journal or scratch copy is left.
    EXPECT_EQ(s.leftovers(), QStringList({"Group0.5", "Thumb0.5"})) << "no scratch file stays";
}
#endif

} // namespace
} // namespace tc
