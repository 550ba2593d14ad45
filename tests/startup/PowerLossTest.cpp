#include "capture/CaptureStep.h"
#include "columns/ColumnLoading.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "startup/StartupSequence.h"
#include "store/ClipFile.h"
#include "store/DiskSync.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/CaptureWait.h"
#include "support/FileBytes.h"

#include <QDirIterator>
#include <QHash>
#include <QList>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace tc {
namespace {

// A power loss as the disk sees it: a file keeps only the bytes it had at its last sync
// (nothing, if it was never synced), while every rename and removal made before the loss has
// landed, the worst case for a journal. The model copies, at each sync, what that sync makes
// durable; a loss at the n-th sync takes the names as they are right then, before that sync,
// and nothing after it reaches the disk (the program runs on, on whichever thread it syncs,
// as if it had stopped there).
class PowerLossModel final : public SyncWatch {
public:
    // The files already in `folder` are on the disk.
    PowerLossModel(const QString& folder, int lossAtSync) : folder_(folder), lossAt_(lossAtSync)
    {
        for (const auto& [path, inode] : names())
            durable_.insert(inode, test::readFile(path));
    }

    void beforeFileSync(int fd) override
    {
        if (lossHere())
            return;
        struct stat info {};
        ::fstat(fd, &info);
        durable_.insert(info.st_ino, test::readFile(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    }
    void beforeFolderSync(const QString&) override { lossHere(); }

    bool lost() const { return lost_.has_value(); }

    // What the next start finds: the names at the loss, each with its durable bytes.
    void cutToDurable() const
    {
        if (!lost_)
            return;
        for (const auto& [path, inode] : names())
            QFile::remove(path);
        for (const auto& [path, inode] : *lost_)
            test::writeFile(path, durable_.value(inode));
    }

private:
    using Names = QList<std::pair<QString, ino_t>>;

    // True from the loss on.
    bool lossHere()
    {
        if (!lost_ && syncs_++ == lossAt_)
            lost_ = names();
        return lost_.has_value();
    }
    Names names() const
    {
        Names found;
        QDirIterator files(folder_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            found.append({path, info.st_ino});
        }
        return found;
    }

    QString folder_;
    int lossAt_;
    int syncs_ = 0;
    QHash<ino_t, QByteArray> durable_;
    std::optional<Names> lost_; // the names as they were at the loss
};

struct SyncWatchScope {
    explicit SyncWatchScope(SyncWatch& watch) { setSyncWatch(&watch); }
    ~SyncWatchScope() { setSyncWatch(nullptr); }
};

QStringList columnCaptions(App& app)
{
    QStringList captions;
    for (int slot = 0; slot <= app.columns.lastClipSlot; ++slot)
        captions << app.edit.slot(ColumnKind::Clipboard, slot).caption;
    return captions;
}

// A new clip pushes the column down (newest first), through scratch names. Cut short by
// a power loss at every sync in turn, and after the last, the next start finds the column as
// it was or with the new clip on top: never a slot without its clip or its name.
TEST(PowerLoss, ACaptureCutShortByAPowerLossLeavesEveryClipInItsOrder)
{
    const QStringList before{"c", "b", "a"};
    const QStringList after{"new", "c", "b", "a"};
    for (int lossAt = 0;; ++lossAt) {
        SCOPED_TRACE(lossAt);
        test::AppFixture f;
        markClipboard(*f.app.platform.clipboard, f.app.formats);
        f.app.settings.latestFirst = 1;
        const auto copy = [&f](const QByteArray& text) {
            f.clipboard.copyFromOtherProgram({{kFormatText, text + '\0'}});
            test::captureToEnd(f.app);
        };
        for (const char* text : {"a", "b", "c"})
            copy(text);
        ASSERT_EQ(columnCaptions(f.app), before);

        PowerLossModel model(f.folder.path(), lossAt);
        {
            const SyncWatchScope watching(model);
            copy("new");
        }
        const bool lost = model.lost();
        model.cutToDurable();
        tidyStore(f.app);
        loadClipboardColumn(f.app);

        const QStringList captions = columnCaptions(f.app);
        EXPECT_TRUE(captions == before || captions == after) << captions.join(',').toStdString();
        for (int slot = 0; slot <= f.app.columns.lastClipSlot; ++slot) {
            const std::optional<QByteArray> text
                = readClipText(clipboardClipPaths(f.app.folders.clipboard, slot).clipFile);
            EXPECT_EQ(text.value_or("(none)"), captions.value(slot).toUtf8() + '\0') << "slot " << slot;
        }
        if (!lost) {
            EXPECT_EQ(captions, after) << "a power loss after the capture keeps the new clip";
            // The syncs: the two scratch files, the journal and its folder, the shift's two
            // progress marks (clips to their scratch names, then to their new slots), the
            // column's folder at the end.
            EXPECT_GE(lossAt, 7) << "losses fell between the phases of the shift";
            break;
        }
    }
}

} // namespace
} // namespace tc
