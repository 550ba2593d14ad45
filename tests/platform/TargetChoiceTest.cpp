/*
 * Tests the X11 reader's pure choices. chooseTargets turns an owner's TARGETS list into the
 * targets to fetch and how each one is treated. SnapshotQueue holds the contents that were read,
 * up to kCapacity of them. The table shows one text form per content, at most one picture,
 * protocol targets dropped, duplicate targets fetched once, and targets with no special handling
 * kept under their own name.
 */
#include "platform/x11/ClipboardSnapshot.h"
#include "platform/x11/TargetChoice.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using Use = TargetUse;

TEST(ChooseTargets, FetchesTheTextAndThePictureOnceAndEveryOtherContentTarget)
{
    // The picture types the reader can decode. image/x-bmp is outside this list and comes back as
    // a Bitmap, while image/svg+xml is kept by name.
    const QList<QByteArray> readable = {"image/png", "image/jpeg", "image/bmp", "image/gif"};
    const struct {
        const char* what;
        QList<QByteArray> targets;
        QList<ChosenTarget> chosen;
    } cases[] = {
        {"text in every form: the best one, where the first form stood",
         {"TARGETS", "TIMESTAMP", "text/html", "STRING", "TEXT", "COMPOUND_TEXT", "UTF8_STRING", "text/plain",
          "text/plain;charset=utf-8", "text/plain;charset=ISO-8859-1"},
         {{"text/html", Use::Named}, {"UTF8_STRING", Use::Utf8Text}}},
        {"mime text before plain text", {"text/plain", "text/plain;charset=utf-8"},
         {{"text/plain;charset=utf-8", Use::Utf8Text}}},
        {"Latin-1 when nothing better", {"TEXT", "STRING", "COMPOUND_TEXT"}, {{"STRING", Use::Latin1Text}}},
        {"TEXT last", {"COMPOUND_TEXT", "TEXT"}, {{"TEXT", Use::Utf8Text}}},
        {"no readable text form", {"COMPOUND_TEXT", "text/plain;charset=ISO-8859-1"}, {}},
        {"a Qt owner's picture: PNG once, no conversions, no private form",
         {"application/x-qt-image", "image/bmp", "image/jpeg", "image/png", "image/gif", "MULTIPLE", "SAVE_TARGETS"},
         {{"image/png", Use::Picture}}},
        {"another encoded picture when there is no PNG", {"image/x-bmp", "image/gif", "image/jpeg"},
         {{"image/gif", Use::Picture}}},
        {"a bitmap only", {"image/x-bmp", "image/bmp"}, {{"image/x-bmp", Use::Bitmap}}},
        {"an image type that cannot be decoded is kept by name", {"image/svg+xml", "image/png"},
         {{"image/svg+xml", Use::Named}, {"image/png", Use::Picture}}},
        {"files, other content and protocol targets",
         {"DELETE", "INCR", "text/uri-list", "x-special/gnome-copied-files", "x-kde-passwordManagerHint",
          "application/x-custom", "application/x-custom"},
         {{"text/uri-list", Use::UriList}, {"x-special/gnome-copied-files", Use::Named},
          {"x-kde-passwordManagerHint", Use::Named}, {"application/x-custom", Use::Named}}},
        {"nothing", {}, {}},
    };
    // On failure, each case prints its description.
    for (const auto& c : cases)
        EXPECT_EQ(chooseTargets(c.targets, readable), c.chosen) << c.what;
}

TEST(SnapshotQueue, ShowsTheOldestUntilMarkedAndLetsTheOldestGoWhenFull)
{
    SnapshotQueue queue;
    EXPECT_EQ(queue.oldest(), nullptr);
    std::vector<std::shared_ptr<ClipboardSnapshot>> copies;
    // Pushing kCapacity + 2 snapshots lets the two oldest go, so copies[0] and copies[1] are no
    // longer queued.
    for (std::size_t i = 0; i < SnapshotQueue::kCapacity + 2; ++i) {
        copies.push_back(std::make_shared<ClipboardSnapshot>());
        queue.push(copies.back());
    }
    EXPECT_EQ(queue.oldest(), copies[2]) << "the two oldest were let go";

    const std::shared_ptr<ClipboardSnapshot> shown = queue.oldest();
    // Consuming a snapshot that was already let go still returns true and leaves the oldest one
    // shown where it is.
    EXPECT_TRUE(queue.consume(copies[0])) << "a content let go already takes nothing with it";
    EXPECT_EQ(queue.oldest(), shown);
    EXPECT_TRUE(queue.consume(shown));
    EXPECT_EQ(queue.oldest(), copies[3]);
    for (std::size_t i = 3; i + 1 < copies.size(); ++i)
        EXPECT_TRUE(queue.consume(copies[i]));
    // As checked here, consume returns true while another snapshot is still queued and false for
    // the newest one, after which the queue is empty.
    EXPECT_FALSE(queue.consume(copies.back())) << "nothing waits behind the newest";
    EXPECT_TRUE(queue.isEmpty());
}

} // namespace
} // namespace tc
