/*
 * Checks when EditState emits changed. Several edits made in one handler are reported once, on the
 * next event-loop pass, and every kind of member is noticed. notifyIfChanged reports at once.
 * Changes made by the receiver itself, or inputs registered through watchAlso, lead to one render
 * only. Each test counts signals while running single passes of the event loop.
 */
#include "core/EditState.h"

#include "support/EventLoopPass.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::runOnePassOfTheEventLoop;

TEST(EditStateTest, ABurstOfChangesIsReportedOnceWithoutBeingAskedFor)
{
    EditState e;
    QSignalSpy changed(&e, &EditState::changed);
    e.caption = QStringLiteral("title");
    e.slot(ColumnKind::Group, 7).caption = QStringLiteral("clip");
    e.showLibName.bold = true;
    e.mainMenuEnabled[3] = false;
    e.emptyColumn(ColumnKind::Clipboard);
    EXPECT_EQ(changed.count(), 0) << "reported when the handler is done, not at each change";
    runOnePassOfTheEventLoop();
    EXPECT_EQ(changed.count(), 1);
    runOnePassOfTheEventLoop();
    EXPECT_EQ(changed.count(), 1) << "nothing changed since";
}

TEST(EditStateTest, EveryKindOfChangeIsSeen)
{
    // Each entry touches a different kind of member on a fresh EditState, so a change to any of
    // them must lead to exactly one signal.
    const struct {
        const char* what;
        std::function<void(EditState&)> change;
    } changes[] = {
        {"a field", [](EditState& e) { e.twoGroupsMode = true; }},
        {"a slot's colour", [](EditState& e) { e.slot(ColumnKind::Palette4, 29).back = kButtonFace; }},
        {"a column's frame", [](EditState& e) { e.column(ColumnKind::Palette).frameLeft += 15; }},
        {"the preview picture",
         [](EditState& e) {
             e.preview.picture = QImage(2, 2, QImage::Format_RGB32);
             e.preview.picture.fill(Qt::red);
         }},
        {"the window's place", [](EditState& e) { e.windowPosition.rx() += 1; }},
        {"the quick help", [](EditState& e) { e.quickHelp.lastIndex = 3; }},
    };
    for (const auto& c : changes) {
        EditState e;
        QSignalSpy changed(&e, &EditState::changed);
        c.change(e);
        runOnePassOfTheEventLoop();
        EXPECT_EQ(changed.count(), 1) << c.what;
    }
}

TEST(EditStateTest, NotifyIfChangedReportsAtOnceAndOnlyAChange)
{
    EditState e;
    QSignalSpy changed(&e, &EditState::changed);
    // Nothing has changed yet, so notifyIfChanged emits nothing.
    e.notifyIfChanged();
    EXPECT_EQ(changed.count(), 0);
    e.trashShown = true;
    e.notifyIfChanged();
    EXPECT_EQ(changed.count(), 1);
    runOnePassOfTheEventLoop();
    EXPECT_EQ(changed.count(), 1) << "already reported";
}

TEST(EditStateTest, WhatTheRenderItselfChangesCallsForNoSecondReport)
{
    EditState e;
    int renders = 0;
    // The receiver changes placeWindow while handling the signal. The state left after the handler
    // counts as reported, so the second pass emits nothing.
    QObject::connect(&e, &EditState::changed, [&] {
        ++renders;
        e.placeWindow = false; // as the window does once it has moved
    });
    e.placeWindow = true;
    runOnePassOfTheEventLoop();
    runOnePassOfTheEventLoop();
    EXPECT_EQ(renders, 1);
}

TEST(EditStateTest, InputsKeptOutsideAreWatchedWithTheRecord)
{
    EditState e;
    int outside = 0;
    int shownOutside = 0;
    // The predicate tells EditState that an outside input differs from what was last shown; the
    // receiver brings shownOutside up to date, so only one render follows.
    e.watchAlso([&] { return outside != shownOutside; });
    int renders = 0;
    QObject::connect(&e, &EditState::changed, [&] {
        ++renders;
        shownOutside = outside;
    });
    outside = 1;
    runOnePassOfTheEventLoop();
    runOnePassOfTheEventLoop();
    EXPECT_EQ(renders, 1);
}

} // namespace
} // namespace tc
