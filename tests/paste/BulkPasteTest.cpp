/*
 * Tests bulk paste over a clipboard column. Each slot with a clip is put on the simulated
 * clipboard, pasted into the paste target with a waited ^v and followed by the spacing keys
 * without waiting. A wrapping key sender records the capture pauses, the form-fill mode and the
 * plain-text flag at each send, so the tests can compare the state during the paste with the state
 * after it. Further tests cover stripping to plain text, pasting without a target and choosing the
 * spacing in a dialog.
 */
#include "paste/BulkPaste.h"

#include "core/CaptureState.h"
#include "core/ClipFormats.h"
#include "core/OnTopState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "paste/BulkFile.h"
#include "paste/KeyNotation.h"
#include "store/ClipFile.h"
#include "store/StorePaths.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using Content = SimClipboard::Content;

// Passes keys on to the simulated desktop, noting the paste state each send was made in.
struct StateWatchingKeys final : KeySender {
    // The paste state at the moment of one send.
    struct State {
        int capturePauses;
        qint16 formFillMode;
        bool plainTextPaste;
    };
    StateWatchingKeys(App& app, KeySender& desktop) : app(app), desktop(desktop) {}
    // The state is recorded before forwarding, so it is the state the send itself ran in.
    void send(const KeyStrokes& keys, bool wait) override
    {
        states.append({app.capture.pauses, app.paste.formFillMode, app.paste.flags.plainTextPaste});
        desktop.send(keys, wait);
    }
    App& app;
    KeySender& desktop;
    QList<State> states;
};

struct BulkPasteTest : ::testing::Test {
    BulkPasteTest()
    {
        target = f.windows.addWindow("editor");
        f.app.targets.pasteTarget = target;
        // The watcher stands in for the app's key sender and forwards to the fixture's keys, so
        // every send is both watched and recorded with its clipboard and window.
        f.app.platform.keys = &watcher;
        // The column holds the clip file path of every clipboard slot, whether or not a file
        // exists for it.
        for (int slot = 0; slot < kSlotsPerColumn; ++slot)
            column << clipboardClipPaths(f.app.folders.clipboard, slot).clipFile;
    }

    // A clip of plain text and the same text as rich text in the given slot.
    void writeClip(int slot, const QByteArray& text)
    {
        ClipFileWriter writer(column[slot]);
        writer.append({kFormatText, {}, text});
        writer.append({0xC010, "Rich Text Format", "{\\rtf " + text + "}"});
        writer.finish();
    }
    Content plain(const QByteArray& text) const { return {{kFormatText, text}, {f.app.formats.privateFormat, "ok"}}; }
    Content rich(const QByteArray& text)
    {
        // The rich format's id is taken from the simulated clipboard's registration, so it matches
        // the id the paste put there.
        return {{kFormatText, text}, {f.clipboard.registerFormat("Rich Text Format"), "{\\rtf " + text + "}"}, {f.app.formats.privateFormat, "ok"}};
    }
    static KeyStrokes k(const char* notation) { return parseKeyNotation(QString::fromLatin1(notation)); }

    // Each send as (keys, waited, clipboard at that moment).
    void expectSends(const QList<std::tuple<KeyStrokes, bool, Content>>& expected)
    {
        // The count is asserted first so that the loop below never indexes past the recorded
        // sends.
        ASSERT_EQ(f.keys.sends().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto& [keys, waited, content] = expected[i];
            EXPECT_EQ(f.keys.sends()[i].keys, keys) << "send " << i;
            EXPECT_EQ(f.keys.sends()[i].waited, waited) << "send " << i;
            EXPECT_EQ(f.keys.sends()[i].clipboard, content) << "send " << i;
            EXPECT_EQ(f.keys.sends()[i].window, target) << "send " << i;
        }
    }

    test::AppFixture f;
    StateWatchingKeys watcher{f.app, f.keys};
    WindowId target = 0;
    QStringList column;
};

TEST_F(BulkPasteTest, EachClipIsPastedThenFollowedByTheSpacingKeysAndEmptySlotsArePassedOver)
{
    writeClip(0, "one");
    writeClip(2, "two");
    writeClip(29, "three");
    // Form-fill mode is set to 1 to show that it reads 0 during the paste and is restored
    // afterwards.
    f.app.paste.formFillMode = 1;

    bulkPaste(f.app, column);

    const KeyStrokes enterEnter = k("\r\r");
    // Slots 1 and 3 to 28 have no clip, so the three clips give six sends, each with the rich clip
    // still on the clipboard.
    expectSends({{k("^v"), true, rich("one")}, {enterEnter, false, rich("one")},
                 {k("^v"), true, rich("two")}, {enterEnter, false, rich("two")},
                 {k("^v"), true, rich("three")}, {enterEnter, false, rich("three")}});
    for (const StateWatchingKeys::State& s : watcher.states) {
        EXPECT_GT(s.capturePauses, 0);
        EXPECT_EQ(s.formFillMode, 0);
        EXPECT_FALSE(s.plainTextPaste);
    }
    EXPECT_EQ(f.app.paste.formFillMode, 1);
    EXPECT_EQ(f.app.capture.pauses, 0);
    EXPECT_FALSE(QFile::exists(column[1])); // a passed-over slot gets no file
}

TEST_F(BulkPasteTest, TextStrippingPastesOnlyThePlainText)
{
    writeClip(0, "one");
    writeClip(1, "two");
    // A strip value of 1 makes each paste carry only the plain text.
    f.app.paste.spacing = {"{TAB}", "TAB ", 1};

    bulkPaste(f.app, column);

    expectSends({{k("^v"), true, plain("one")}, {k("{TAB}"), false, plain("one")},
                 {k("^v"), true, plain("two")}, {k("{TAB}"), false, plain("two")}});
    EXPECT_TRUE(watcher.states.first().plainTextPaste);
    EXPECT_FALSE(f.app.paste.flags.plainTextPaste);
}

TEST_F(BulkPasteTest, WithoutATargetTheClipsStillPassThroughTheClipboardAndTheSpacingIsTyped)
{
    writeClip(0, "one");
    writeClip(1, "two");
    // With no paste target the clipboard still takes each clip in turn, but only the spacing keys
    // are sent, to the foreground window.
    f.app.targets.pasteTarget = 0;
    f.windows.setForeground(target);

    bulkPaste(f.app, column);

    expectSends({{k("\r\r"), false, rich("one")}, {k("\r\r"), false, rich("two")}});
}

TEST_F(BulkPasteTest, ChoosingSpacingKeepsTheNewKeysEvenWhenCancelled)
{
    writeClip(0, "one");
    const SpacingState down{"{DOWN}", "DOWN ", 0};
    // The dialog answers with {DOWN} and is then cancelled; nothing is pasted, but the new keys
    // are already saved in Bulk.dat.
    f.dialogs.spacingChosen = down;
    f.dialogs.spacingCancelled = true;

    dropChoosingSpacing(f.app, column);
    EXPECT_EQ(f.dialogs.spacingDialogs, 1);
    EXPECT_FALSE(f.dialogs.spacingTopMost);
    EXPECT_TRUE(f.keys.sends().isEmpty());
    EXPECT_EQ(loadBulkFile(f.app.folders.app).keys, "{DOWN}");

    // With no new choice from the dialog, the paste uses the {DOWN} kept from the cancelled
    // dialog.
    f.dialogs.spacingChosen.reset();
    f.dialogs.spacingCancelled = false;
    f.app.onTop.column = 1; // over a floating column the dialog must stand above it
    dropChoosingSpacing(f.app, column);
    EXPECT_TRUE(f.dialogs.spacingTopMost);
    expectSends({{k("^v"), true, rich("one")}, {k("{DOWN}"), false, rich("one")}});

    f.keys.clear();
    // This drop uses the saved spacing without a dialog, so the dialog count stays at 2.
    dropUsingLastSpacing(f.app, column);
    EXPECT_EQ(f.dialogs.spacingDialogs, 2);
    expectSends({{k("^v"), true, rich("one")}, {k("{DOWN}"), false, rich("one")}});
}

} // namespace
} // namespace tc
