/*
 * Tests the simulated clipboard: how format names get ids, how content set between open and close
 * replaces the old content only at close, how another program's copy clears the marker, and the
 * injected faults for a busy clipboard and for an owner that never answers. Each test gets a fresh
 * fixture, so the two names below are always the first ones registered.
 */
#include "platform/sim/SimClipboard.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

class SimClipboardTest : public ::testing::Test {
protected:
    SimClipboard clipboard;
    // Registered first, so it gets kFirstRegisteredFormat, and html gets the next id.
    const FormatId marker = clipboard.registerFormat("TamberClipData");
    const FormatId html = clipboard.registerFormat("HTML Format");
};

TEST_F(SimClipboardTest, RegisteredNamesKeepTheirIds)
{
    EXPECT_EQ(marker, kFirstRegisteredFormat);
    EXPECT_EQ(html, kFirstRegisteredFormat + 1);
    EXPECT_EQ(clipboard.registerFormat("TamberClipData"), marker);
    // An empty name is not registered and gets id 0.
    EXPECT_EQ(clipboard.registerFormat(""), 0u);
    EXPECT_EQ(clipboard.formatName(html), "HTML Format");
    // A predefined id such as 1 was never registered, so its name is empty.
    EXPECT_EQ(clipboard.formatName(1), "");
}

TEST_F(SimClipboardTest, TheMarkerStaysUntilAnotherProgramCopies)
{
    clipboard.copyFromOtherProgram({{1, "a"}, {html, "<b>a</b>"}});
    ASSERT_TRUE(clipboard.open());
    EXPECT_FALSE(clipboard.isAvailable(marker));
    // The marker can be added to another program's content: the other formats stay, and as checked
    // below this is not counted as a commit.
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();

    EXPECT_TRUE(clipboard.isAvailable(marker));
    const SimClipboard::Content marked = {{1, "a"}, {html, "<b>a</b>"}, {marker, "ok"}};
    EXPECT_EQ(clipboard.content(), marked);
    EXPECT_EQ(clipboard.commitCount(), 0);

    // Any copy by another program replaces the content, even with the same text, so the marker is
    // gone.
    clipboard.copyFromOtherProgram({{1, "a"}});
    EXPECT_FALSE(clipboard.isAvailable(marker));
}

TEST_F(SimClipboardTest, NewContentReplacesTheOldAtClose)
{
    clipboard.copyFromOtherProgram({{1, "old"}, {html, "<i>old</i>"}});
    ASSERT_TRUE(clipboard.open());
    // empty() starts new content: the setData calls after it build a replacement instead of adding
    // to the old content.
    ASSERT_TRUE(clipboard.empty());
    clipboard.setData(html, "<b>new</b>");
    clipboard.setData(1, "new");
    EXPECT_EQ(clipboard.content().size(), 2) << "nothing changes before close";
    // formats() already lists what was set, in the order it was set, while content() still holds
    // the old two formats.
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({html, 1}));
    clipboard.close();

    const SimClipboard::Content expected = {{html, "<b>new</b>"}, {1, "new"}};
    EXPECT_EQ(clipboard.content(), expected);
    EXPECT_EQ(clipboard.commitCount(), 1);
    EXPECT_FALSE(clipboard.isOpen());

    EXPECT_TRUE(clipboard.setText("plain"));
    // setText commits by itself and stores the text under format 1 with a NUL added, so "plain"
    // becomes 6 bytes.
    EXPECT_EQ(clipboard.content(), SimClipboard::Content({{1, QByteArray("plain\0", 6)}}));
    EXPECT_EQ(clipboard.commitCount(), 2);
}

TEST_F(SimClipboardTest, ABusyClipboardRefusesToOpenAsOftenAsTold)
{
    // setBusy(2) makes the next two open calls fail, and the third one succeeds.
    clipboard.setBusy(2);
    EXPECT_FALSE(clipboard.open());
    EXPECT_FALSE(clipboard.open());
    EXPECT_TRUE(clipboard.open());
    // Closed, nothing can be read or written.
    clipboard.close();
    clipboard.copyFromOtherProgram({{1, "a"}});
    // Once the clipboard is closed, reads give nullopt and writes fail, even though there is
    // content.
    EXPECT_EQ(clipboard.data(1), std::nullopt);
    EXPECT_FALSE(clipboard.setData(marker, "ok"));
    EXPECT_FALSE(clipboard.empty());
}

TEST_F(SimClipboardTest, AnOwnerThatNeverAnswersGivesNothingAndSaysSo)
{
    clipboard.copyFromOtherProgram({{1, "a"}});
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), QByteArray("a"));
    EXPECT_FALSE(clipboard.lastReadFailed());

    // An owner that does not answer: data gives nullopt, and lastReadFailed tells this apart from
    // a format that is simply missing.
    clipboard.setReadFailure(true);
    EXPECT_EQ(clipboard.data(1), std::nullopt);
    EXPECT_TRUE(clipboard.lastReadFailed());
}

} // namespace
} // namespace tc
