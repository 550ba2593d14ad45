/*
 * Checks dropOnColumn after startDrag. The checks cover which drops are allowed, how clips and
 * whole columns arrive, and that a failed drop never leaves a label without its clip. DropStore
 * gives each case a fresh app with loaded columns. Its helpers write a clip with matching files
 * and label, start a drag from a slot or a whole column, and read a slot while checking that the
 * label and the clip text agree. A slot counts as empty only when its label is empty and no clip
 * text can be read.
 */
#include "window/DropRules.h"

#include "columns/ColumnLoading.h"
#include "columns/DragStart.h"
#include "columns/SlotFiles.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "window/ColumnCommands.h"
#include "store/ClipFile.h"
#include "store/StoreFile.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tc {
namespace {

// A fresh store with its columns loaded, and the steps of a drag.
struct DropStore {
    DropStore() { loadAllColumns(f.app); }

    // Puts a clip named `name` in a slot: both files and the label.
    void addClip(ColumnKind column, int slot, const QString& name)
    {
        // The clip holds its name as plain text, so shown() can compare it with the label. A
        // clipboard slot also raises lastClipSlot to cover it.
        const ClipPaths paths = slotClipPaths(f.app, column, slot);
        writeTextOnlyClipFile(paths.clipFile, name.toUtf8());
        test::AppFixture::writeThumb(paths.thumbFile, name.toUtf8());
        f.app.edit.slot(column, slot).caption = name;
        if (column == ColumnKind::Clipboard)
            f.app.columns.lastClipSlot = qint16(std::max<int>(f.app.columns.lastClipSlot, slot));
    }
    void drag(ColumnKind column, int slot, qint16 buttons)
    {
        // The drag kind is worked out from the column and slot, where slot -1 means the whole
        // column. The button value picks move or copy.
        startDrag(f.app, dragKindFrom(f.app, column, slot), slot, buttons);
    }
    // What a slot shows, and whether its files agree with it.
    QString shown(ColumnKind column, int slot)
    {
        // An empty label must go with no readable clip text, and a non-empty label must equal the
        // clip text.
        const QString caption = f.app.edit.slot(column, slot).caption;
        const ClipPaths paths = slotClipPaths(f.app, column, slot);
        const auto text = readClipText(paths.clipFile);
        EXPECT_EQ(caption.isEmpty(), !text.has_value()) << "label and files disagree at " << slot;
        if (text) {
            EXPECT_EQ(QString::fromUtf8(*text), caption);
        }
        return caption;
    }
    test::AppFixture f;
};

// The cases show button value 1 taking the clip out of its source and value 2 leaving it there.
constexpr qint16 kMove = 1;
constexpr qint16 kCopy = 2;

struct DropRulesTest : ::testing::Test, DropStore {};

// A plain TEST because each case builds its own DropStore.
TEST(DropRules, SingleClipsGoIntoEmptySlotsOnly)
{
    struct Case {
        ColumnKind from;
        ColumnKind to;
        qint16 buttons;
        bool targetOccupied;
        bool arrives;
        bool sourceStays;
    };
    const Case cases[] = {
        {ColumnKind::Clipboard, ColumnKind::Palette, kMove, false, true, false},
        {ColumnKind::Clipboard, ColumnKind::Group, kCopy, false, true, true},
        {ColumnKind::Group, ColumnKind::Palette4, kMove, false, true, false},
        {ColumnKind::Palette4, ColumnKind::Group, kCopy, false, true, true},
        {ColumnKind::Group, ColumnKind::Palette, kMove, true, false, true}, // occupied: nothing
        {ColumnKind::Palette, ColumnKind::Clipboard, kMove, false, false, true}, // no drops there
    };
    for (const Case& c : cases) {
        DropStore store;
        store.addClip(c.from, 0, "dragged");
        if (c.targetOccupied)
            store.addClip(c.to, 5, "resident");
        store.drag(c.from, 0, c.buttons);
        dropOnColumn(store.f.app, c.to, 5);
        // The target shows the dragged clip when it arrives; otherwise it keeps its resident clip
        // or stays empty.
        EXPECT_EQ(store.shown(c.to, 5), c.arrives ? "dragged" : (c.targetOccupied ? "resident" : ""));
        EXPECT_EQ(store.shown(c.from, 0), c.sourceStays ? "dragged" : "");
    }
}

TEST_F(DropRulesTest, AClipboardHeaderMovedOntoAPaletteWithFiveGapsFillsThemAndKeepsTheRest)
{
    for (int n = 0; n < 8; ++n)
        addClip(ColumnKind::Clipboard, n, QStringLiteral("clip %1").arg(n));
    for (int n = 0; n < kSlotsPerColumn; ++n) {
        // Five palette slots stay free: 0, 6, 12, 18 and 24.
        if (n % 6 != 0) // slots 0, 6, 12, 18, 24 stay free
            addClip(ColumnKind::Palette, n, QStringLiteral("kept %1").arg(n));
    }
    drag(ColumnKind::Clipboard, -1, kMove);
    // The drop lands on slot 17, yet the gaps fill in order from the top: clip 0 goes to slot 0
    // and clip 4 to slot 24. The 3 clips left over close up to clipboard slots 0 to 2, so
    // lastClipSlot is 2, and transferStop returns to 100.
    dropOnColumn(f.app, ColumnKind::Palette, 17);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown(ColumnKind::Palette, i * 6), QStringLiteral("clip %1").arg(i));
    EXPECT_EQ(f.app.columns.lastClipSlot, 2);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(shown(ColumnKind::Clipboard, n), QStringLiteral("clip %1").arg(n + 5));
    EXPECT_EQ(f.app.columns.drag.transferStop, 100);
}

TEST_F(DropRulesTest, AColumnCopiedIntoAnEmptyColumnKeepsItsSlotNumbers)
{
    // Copying into an empty column keeps each clip in its slot number and leaves the source in
    // place.
    addClip(ColumnKind::Group, 3, "three");
    addClip(ColumnKind::Group, 20, "twenty");
    drag(ColumnKind::Group, -1, kCopy);
    dropOnColumn(f.app, ColumnKind::Palette4, -1);
    EXPECT_EQ(shown(ColumnKind::Palette4, 3), "three");
    EXPECT_EQ(shown(ColumnKind::Palette4, 20), "twenty");
    EXPECT_EQ(shown(ColumnKind::Group, 3), "three");
}

TEST_F(DropRulesTest, NothingMovesBetweenTwoViewsOfTheSameGroup)
{
    toggleTwoGroups(f.app); // both views show group 0 of library 0
    addClip(ColumnKind::Group, 1, "one");
    drag(ColumnKind::Group, 1, kMove);
    dropOnColumn(f.app, ColumnKind::Palette, 2);
    EXPECT_EQ(shown(ColumnKind::Group, 1), "one");
    EXPECT_EQ(shown(ColumnKind::Palette, 2), "");
}

TEST_F(DropRulesTest, AClipboardClipOverwritesAFilledSlotOnlyWhenTheUserAgrees)
{
    addClip(ColumnKind::Group, 4, "kept name");
    const ClipPaths target = slotClipPaths(f.app, ColumnKind::Group, 4);
    // The trailer gives the target a name and a colour. After an overwrite the target has the new
    // content but keeps this name and colour.
    writeClipTrailer(target.thumbFile, "kept name", 0x80FF80);
    addClip(ColumnKind::Clipboard, 0, "new content");

    // Answering no keeps the old text and leaves the clip in the clipboard. The second drop reuses
    // the same drag, and the user is asked and hears an asterisk each time.
    f.dialogs.overwriteAnswer = false;
    drag(ColumnKind::Clipboard, 0, kMove);
    dropOnColumn(f.app, ColumnKind::Group, 4);
    EXPECT_EQ(readClipText(target.clipFile).value(), "kept name");
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);

    f.dialogs.overwriteAnswer = true;
    dropOnColumn(f.app, ColumnKind::Group, 4);
    EXPECT_EQ(f.dialogs.overwriteQuestions, 2);
    EXPECT_EQ(f.shell.asteriskSounds, 2);
    EXPECT_EQ(readClipText(target.clipFile).value(), "new content");
    const auto trailer = readClipTrailer(target.thumbFile);
    EXPECT_EQ(trailer->name, "kept name");
    EXPECT_EQ(trailer->colour, 0x80FF80);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 4).caption, "kept name");
    EXPECT_EQ(f.app.columns.lastClipSlot, -1) << "a move takes the clip out of the clipboard";
}

// The kept name and the new content go in together or not at all.
TEST_F(DropRulesTest, AnOverwriteWhoseClipCannotGoInLeavesTheTargetAsItWas)
{
    addClip(ColumnKind::Group, 4, "old content");
    const ClipPaths target = slotClipPaths(f.app, ColumnKind::Group, 4);
    // A folder in place of the target's clip file makes the new clip impossible to write. The
    // target's thumb must then stay byte-identical, with no scratch file left beside it.
    ASSERT_TRUE(QFile::remove(target.clipFile));
    ASSERT_TRUE(QDir().mkdir(target.clipFile)); // nothing can take its place
    const QByteArray oldThumb = f.folder.read("Data/Lib0/Thumb0.4");
    addClip(ColumnKind::Clipboard, 0, "new content");

    f.dialogs.overwriteAnswer = true;
    drag(ColumnKind::Clipboard, 0, kMove);
    dropOnColumn(f.app, ColumnKind::Group, 4);

    EXPECT_EQ(f.folder.read("Data/Lib0/Thumb0.4"), oldThumb);
    EXPECT_FALSE(f.folder.exists(QStringLiteral("Data/Lib0/Thumb0.4") + kWriteScratchSuffix));
    EXPECT_EQ(f.notice.shown.size(), 1) << "the user hears that the clip did not go in";
    EXPECT_EQ(readClipText(slotClipPaths(f.app, ColumnKind::Clipboard, 0).clipFile).value(), "new content");
    EXPECT_EQ(f.app.columns.lastClipSlot, 0) << "the clip stays in the clipboard";
}

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
// A clip file that does not fit (a full disk) after its companion file did: no slot may end
// up with a name and no clip, the source keeps its clip, and the user hears of it.
TEST(DropRules, AClipThatCannotBeCopiedLeavesNoNameWithoutAClip)
{
    struct Case {
        const char* what;
        ColumnKind from;
        int fromSlot; // -1: the whole column
        qint16 buttons;
        ColumnKind to;
        bool targetOccupied;
    };
    const Case cases[] = {
        {"clip moved into an empty slot", ColumnKind::Clipboard, 0, kMove, ColumnKind::Palette, false},
        {"column copied", ColumnKind::Group, -1, kCopy, ColumnKind::Palette4, false},
        {"clipboard clip over a filled slot", ColumnKind::Clipboard, 0, kMove, ColumnKind::Group, true},
    };
    for (const Case& c : cases) {
        DropStore store;
        store.addClip(c.from, 0, "big");
        // The source clip is 64 KiB while the limit below is 16 KiB. The journal and the companion
        // file fit, but the clip itself cannot be written.
        writeTextOnlyClipFile(slotClipPaths(store.f.app, c.from, 0).clipFile, QByteArray(64 * 1024, 'b'));
        if (c.targetOccupied)
            store.addClip(c.to, 0, "resident");
        const ClipPaths target = slotClipPaths(store.f.app, c.to, 0);
        const QByteArray targetThumb = test::readFile(target.thumbFile);
        store.drag(c.from, c.fromSlot, c.buttons);
        {
            // The limit is scoped to the drop alone, so the checks after it can read files freely.
            test::FileSizeLimit limit(16 * 1024); // the journal and a companion file fit
            dropOnColumn(store.f.app, c.to, 0);
        }
        // The target keeps its resident clip or stays empty, and its thumb exists only if it was
        // occupied before.
        EXPECT_EQ(store.f.app.edit.slot(c.to, 0).caption, c.targetOccupied ? "resident" : "") << c.what;
        EXPECT_EQ(QFile::exists(target.thumbFile), c.targetOccupied) << c.what;
        if (c.targetOccupied) {
            EXPECT_EQ(readClipText(target.clipFile).value_or(""), "resident") << c.what;
            EXPECT_EQ(test::readFile(target.thumbFile), targetThumb) << c.what;
        }
        EXPECT_EQ(store.f.app.edit.slot(c.from, 0).caption, "big") << c.what << ": the source keeps its clip";
        EXPECT_TRUE(QFile::exists(slotClipPaths(store.f.app, c.from, 0).clipFile)) << c.what;
        EXPECT_EQ(store.f.notice.shown.size(), 1) << c.what;
    }
}
#endif

TEST_F(DropRulesTest, AnOverwrittenSlotWithoutAUsableNameBecomesUntitled)
{
    addClip(ColumnKind::Palette, 2, "anything");
    // The target's thumb is replaced by 50 bytes that hold no usable name. A copy then names the
    // slot "Untitled" and leaves the clipboard clip in place.
    f.folder.write("Data/Clips/0Pal2.tmb", QByteArray(50, 'x'));
    addClip(ColumnKind::Clipboard, 0, "fresh");
    drag(ColumnKind::Clipboard, 0, kCopy);
    dropOnColumn(f.app, ColumnKind::Palette, 2);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Palette, 2).caption, "Untitled");
    EXPECT_EQ(readClipTrailer(slotClipPaths(f.app, ColumnKind::Palette, 2).thumbFile)->name, "Untitled");
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
}

} // namespace
} // namespace tc
