/*
 * Tests the highlight dialog, which edits a HighlightChoice in place: name, bold, italic and
 * colour. The form reads the choice when it is built and writes the controls back only on OK or on
 * Enter in the name box; closing it changes nothing. The name box holds at most 30 characters and
 * 58 UTF-8 bytes, whether the text is typed or pasted.
 */
#include "views/dialogs/HighlightsForm.h"

#include "store/ClipThumbFile.h"
#include "support/TypeText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(HighlightsFormTest, OkWritesTheControlsBack)
{
    // Fields in order: name, bold, italic, colour.
    HighlightChoice choice{"Old", true, false, kHighlightColours[2]};
    HighlightsForm form(choice);
    form.show();
    auto* name = form.findChild<QLineEdit*>("Text1");
    ASSERT_TRUE(name);
    EXPECT_TRUE(form.findChild<QPushButton*>("ColorOption2")->isChecked());
    EXPECT_TRUE(form.findChild<QCheckBox*>("BoldCheck")->isChecked());
    name->clear();
    QTest::keyClicks(name, QString(31, 'x'));
    EXPECT_EQ(name->text().size(), 30); // a 31st character is refused
    form.findChild<QCheckBox*>("ItalicCheck")->click();
    QTest::mouseClick(form.findChild<QPushButton*>("ColorOption7"), Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_Return); // Enter in the name box is "OK"
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(choice.name, QString(30, 'x'));
    EXPECT_TRUE(choice.bold);
    EXPECT_TRUE(choice.italic);
    EXPECT_EQ(choice.colour, kHighlightColours[7]);
}

TEST(HighlightsFormTest, ANameOfAnotherScriptIsHeldToWhatTheNameFileKeeps)
{
    // 58 bytes are kept: 29 two-byte letters, 19 three-byte ones, 30 ASCII letters (the box's
    // own limit in characters).
    const QString cyrillic = QString::fromUtf8("\u0436");
    const QString kanji = QString::fromUtf8("\u540d");
    // Each pair is the text typed and the text that stays.
    const std::pair<QString, QString> cases[] = {
        {QString(31, 'x'), QString(30, 'x')},
        {cyrillic.repeated(30), cyrillic.repeated(29)},
        {kanji.repeated(30), kanji.repeated(19)},
    };
    for (const auto& [typed, kept] : cases) {
        HighlightChoice choice{"", false, false, kHighlightColours[0]};
        HighlightsForm form(choice);
        form.show();
        auto* name = form.findChild<QLineEdit*>("Text1");
        // Typed one character at a time, then pasted over a full selection; both paths stop at the
        // same text.
        test::typeInto(name, typed);
        EXPECT_EQ(name->text(), kept);
        name->selectAll();
        name->insert(typed); // a paste
        EXPECT_EQ(name->text(), kept);
        QTest::keyClick(name, Qt::Key_Return);
        // Enter saves exactly the bytes the box kept.
        EXPECT_EQ(choice.name.toUtf8().size(), kept.toUtf8().size());
    }
}

TEST(HighlightsFormTest, AColourNotOfferedIsKeptAndTheCloseBoxChangesNothing)
{
    // The colour is not among kHighlightColours, so no colour button starts checked.
    const Colour own = rgb(1, 2, 3);
    HighlightChoice choice{"Name", false, false, own};
    {
        HighlightsForm form(choice);
        form.show();
        for (QPushButton* button : form.findChildren<QPushButton*>())
            EXPECT_FALSE(button->isChecked());
        form.findChild<QLineEdit*>("Text1")->setText("Changed");
        // Closing with the close box leaves the choice untouched, despite the edited name.
        form.close();
    }
    EXPECT_EQ(choice.name, "Name");
    HighlightsForm form(choice);
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    // OK without a colour click keeps the colour that is not offered.
    EXPECT_EQ(choice.colour, own);
}

TEST(HighlightsFormTest, NoLabelGuessesRichText)
{
    // A markup-like name stays literal, both in the box and in every label.
    HighlightChoice choice{"<b>x</b>", false, false, kHighlightColours[0]};
    HighlightsForm form(choice);
    form.show();
    EXPECT_EQ(form.findChild<QLineEdit*>("Text1")->text(), "<b>x</b>");
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

} // namespace
} // namespace tc
