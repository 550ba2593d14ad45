/*
 * Tests chooseActionButton, which picks a slot's action button from its text, its column and an
 * option flag, and actionButtonRect, which places that button over a slot. The rule table runs in
 * one column with the option off, while other tests vary the column, the option and real files on
 * disk.
 */
#include "columns/ActionButtonChoice.h"

#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tc {
namespace {

// Failure messages name the buttons. The array is indexed by the enumerator's value, so it must
// follow ActionButton's order.
const char* nameOf(ActionButton b)
{
    static const char* const names[] = {"none", "Dial", "Go to", "Email", "Run", "Open", "Strip"};
    return names[int(b)];
}

TEST(ActionButtonChoiceTest, TheTextDecidesTheButtonInOrder)
{
    struct Case {
        const char* text;
        ActionButton expected;
    };
    using B = ActionButton;
    const Case cases[] = {
        {"(01234) 567 890", B::Dial},
        {"(01234) 567 890\r\n", B::Strip},      // line ends are no telephone characters
        {"012345678901234567890", B::Dial},     // 21 characters
        {"0123456789012345678901", B::Strip},   // 22 characters
        {"( ) -", B::Strip},                    // no digit, no number
        {"WWW.Example.com/page", B::GoTo},
        {"https://example.com/a b", B::GoTo},
        {"Http://x", B::GoTo},
        {"ftp://example.com", B::Strip},
        {"  someone@example.com  ", B::Email},
        {"someone@example.com\r\n", B::Email},
        {"write someone@example.com", B::Strip},
        {"a@b.com\r\nc@d.com", B::Strip},       // two addresses are no address
        {"C:\\Prog Files\\x.exe D:\\a b.txt", B::Run},
        {"C:\\Prog Files\\x.exe C:\\a b.txt", B::Run}, // a path among the arguments is no second path
        {"C:\\Tools\\build.BAT", B::Run},
        {"C:\\doc.txt", B::Open},
        {"C:\\Some Folder\\", B::Open},
        {"C:\\a.txt\r\nC:\\b.txt", B::None},     // a file list
        {"c:\\a.txt\r\nC:\\b.txt", B::Open},     // the drive's letter case counts
        {"/home/user/notes.txt", B::Open},
        {"/home/user/setup.exe", B::Run},
        {"/home/user/a.txt\r\n/home/user/b.txt", B::None},
        {"/home/user/a.txt\n/tmp/b.txt", B::None},
        {"// a comment of code", B::Strip},
        {"/* a comment */", B::Strip},
        {"Unable to display this format.", B::None},
        {"The clip description file is missing or corrupt", B::Strip},
        {"", B::None},
        {"two words", B::Strip},
    };
    // Every table row uses the Group column with the option off.
    for (const Case& c : cases)
        EXPECT_STREQ(nameOf(chooseActionButton(QString::fromLatin1(c.text), ColumnKind::Group, false)),
                     nameOf(c.expected))
            << c.text;
}

TEST(ActionButtonChoiceTest, StripDependsOnTheOptionAndTheColumn)
{
    // With the option on in the clipboard column, text of no kind gets None instead of Strip, but
    // a web address still gets GoTo.
    EXPECT_EQ(chooseActionButton("two words", ColumnKind::Clipboard, true), ActionButton::None);
    EXPECT_EQ(chooseActionButton("www.example.com", ColumnKind::Clipboard, true), ActionButton::GoTo);
    // A slot outside the clipboard column whose clip file was lost reads "No Clip".
    EXPECT_EQ(chooseActionButton("No Clip", ColumnKind::Clipboard, false), ActionButton::Strip);
    // "No Clip" gets Strip only in the clipboard column and None in the other three.
    for (ColumnKind column : {ColumnKind::Group, ColumnKind::Palette, ColumnKind::Palette4})
        EXPECT_EQ(chooseActionButton("No Clip", column, false), ActionButton::None);
}

#ifndef _WIN32 // a script with the execute bit is a program on Linux; on Windows the name's extension says
TEST(ActionButtonChoiceTest, AProgramOfThisDesktopIsRunWithItsArguments)
{
    test::TempFolder folder;
    folder.write("tool", "#!/bin/sh\n");
    folder.write("plain", "text");
    // The owner's execute bit makes "tool" a program.
    QFile::setPermissions(folder.file("tool"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(chooseActionButton(folder.file("tool"), ColumnKind::Clipboard, false), ActionButton::Run);
    // A program path followed by arguments still gives Run.
    EXPECT_EQ(chooseActionButton(folder.file("tool") + " /tmp/a file.txt", ColumnKind::Clipboard, false),
              ActionButton::Run);
    // A file without the execute bit gives Open, even with text after it.
    EXPECT_EQ(chooseActionButton(folder.file("plain") + " x", ColumnKind::Clipboard, false), ActionButton::Open);
    EXPECT_EQ(chooseActionButton(folder.path(), ColumnKind::Clipboard, false), ActionButton::Open); // a folder
}
#endif

TEST(ActionButtonChoiceTest, TheButtonStandsOverTheSlotsRightEnd)
{
    // A clipboard slot's button is 612 by 210, its right edge 30 short of 36 + 2568, and it sits
    // 30 below the slot's top at 432.
    EXPECT_EQ(actionButtonRect(ColumnKind::Clipboard, 0), QRect(36 + 2568 - 612 + 30, 432 + 30, 612, 210));
    EXPECT_EQ(actionButtonRect(ColumnKind::Palette4, 0), actionButtonRect(ColumnKind::Clipboard, 0));
    // Rows are 252 apart, so slot 29's button top is 432 + 7308 + 30 = 7770. Each column's button
    // sits 2022 right of the column's left edge.
    EXPECT_EQ(actionButtonRect(ColumnKind::Palette, 29).topLeft(), QPoint(2736 + 2022, 432 + 252 * 29 + 30));
    EXPECT_EQ(actionButtonRect(ColumnKind::Group, 3).left(), 5472 + 2022);
}

} // namespace
} // namespace tc
