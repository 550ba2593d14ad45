/*
 * Checks the letter keys' rules: which column the arrows move the letters to, how a right-click on
 * the clipboard or palette 4 header carries them along, and which key codes map to which slots.
 */
#include "window/Letters.h"

#include "core/EditState.h"
#include "window/ColumnCommands.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

constexpr ColumnKind kClip = ColumnKind::Clipboard, kGroup = ColumnKind::Group, kPal = ColumnKind::Palette,
                     kP4 = ColumnKind::Palette4;

TEST(LettersTest, ArrowsMoveTheLettersToTheNeighbourColumnAroundTheEdges)
{
    // With palette 4 hidden, left runs clipboard, group, palette and back to clipboard, and right
    // runs the other way; when palette 4 is shown it sits between palette and group.
    constexpr int left = -1, right = 1;
    struct Move {
        ColumnKind from;
        int step;
        bool palette4Shown;
        ColumnKind to;
    };
    const Move moves[] = {
        {kClip, left, false, kGroup}, {kGroup, left, false, kPal}, {kPal, left, false, kClip},
        {kPal, left, true, kP4},      {kP4, left, true, kGroup},   {kClip, right, false, kPal},
        {kPal, right, false, kGroup}, {kGroup, right, false, kClip}, {kGroup, right, true, kP4},
        {kP4, right, true, kPal},     {ColumnKind::None, right, false, ColumnKind::None},
    };
    for (const Move& m : moves)
        EXPECT_EQ(letterColumnAfterArrow(m.from, m.step, m.palette4Shown), m.to)
            << int(m.from) << (m.step < 0 ? " left" : " right") << (m.palette4Shown ? " palette 4 shown" : "");
}

TEST(LettersTest, LettersFollowTheClipboardColumnToPalette4AndBackButStayElsewhere)
{
    test::AppFixture f;
    // While the letters are on the clipboard column, a right-click on the clipboard or palette 4
    // header moves them to the other; on the palette they stay put.
    moveLetters(f.app.edit, kClip);
    headerRightClicked(f.app, kClip);
    EXPECT_EQ(f.app.edit.letterColumn, kP4);
    headerRightClicked(f.app, kP4);
    EXPECT_EQ(f.app.edit.letterColumn, kClip);

    moveLetters(f.app.edit, kPal);
    headerRightClicked(f.app, kClip);
    EXPECT_EQ(f.app.edit.letterColumn, kPal);
    headerRightClicked(f.app, kP4);
    EXPECT_EQ(f.app.edit.letterColumn, kPal);
}

TEST(LettersTest, KeysGiveTheirSlots)
{
    EXPECT_EQ(slotOfKey(65), 0);
    EXPECT_EQ(slotOfKey(90), 25);
    EXPECT_EQ(slotOfKey(49), 26);
    EXPECT_EQ(slotOfKey(52), 29);
    EXPECT_EQ(slotOfKey(97), 26);
    EXPECT_EQ(slotOfKey(100), 29);
    // 48 and 96 are the zero keys, 53 and 101 the fives, and 64 and 91 lie just outside A to Z.
    for (int other : {48, 53, 64, 91, 96, 101, 0})
        EXPECT_EQ(slotOfKey(other), -1) << other;
    EXPECT_EQ(slotLetter(25), 'Z');
    EXPECT_EQ(slotLetter(26), '1');
}

} // namespace
} // namespace tc
