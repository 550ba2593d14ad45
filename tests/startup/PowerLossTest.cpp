#include "capture/CaptureStep.h"
#include "columns/ColumnLoading.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "startup/StartupSequence.h"
#include "store/ClipFile.h"
#include "store/DiskSync.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"

#include <QDirIterator>
#include <QHash>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tc {
namespace {

// A power loss as the disk sees it: a file keeps only the bytes it had at its last sync
// (nothing, if it was never synced), while every rename and removal made before the loss has
// landed, the worst case for a journal. The model copies, at each sync, what that sync makes
// durable; a loss at the n-th sync stops the program right there, before that sync.
class PowerLossModel final : public SyncWatch {
public:
    struct Loss {};

    // The files already in `folder` are on the disk.
    PowerLossModel(const QString& folder, int lossAtSync) : folder_(folder), lossAt_(lossAtSync)
    {
        QDirIterator files(folder_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            durable_.insert(inodeOf(path), test::readFile(path));
        }
    }

    void beforeFileSync(int fd) override
    {
        lossHere();
        struct stat info {};
        ::fstat(fd, &info);
        durable_.insert(info.st_ino, test::readFile(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    }
    void beforeFolderSync(const QString&) override { lossHere(); }

    // What the next start finds: every file cut back to its durable bytes.
    void cutToDurable() const
    {
        QDirIterator files(folder_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            test::writeFile(path, durable_.value(inodeOf(path)));
        }
    }

private:
    void lossHere()
    {
        if (syncs_++ == lossAt_)
            throw Loss{};
    }
    static ino_t inodeOf(const QString& path)
    {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    }

    QString folder_;
    int lossAt_;
    int syncs_ = 0;
    QHash<ino_t, QByteArray> durable_;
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
            runCaptureStep(f.app);
        };
        for (const char* text : {"a", "b", "c"})
            copy(text);
        ASSERT_EQ(columnCaptions(f.app), before);

        PowerLossModel model(f.folder.path(), lossAt);
        bool lost = false;
        {
            const SyncWatchScope watching(model);
            try {
                copy("new");
            } catch (const PowerLossModel::Loss&) {
                lost = true;
            }
        }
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
