#include "views/dialogs/HighlightsForm.h"

#include "store/ClipThumbFile.h"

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

TEST(HighlightsFormTest, AColourNotOfferedIsKeptAndTheCloseBoxChangesNothing)
{
    const Colour own = rgb(1, 2, 3);
    HighlightChoice choice{"Name", false, false, own};
    {
        HighlightsForm form(choice);
        form.show();
        for (QPushButton* button : form.findChildren<QPushButton*>())
            EXPECT_FALSE(button->isChecked());
        form.findChild<QLineEdit*>("Text1")->setText("Changed");
        form.close();
    }
    EXPECT_EQ(choice.name, "Name");
    HighlightsForm form(choice);
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(choice.colour, own);
}

TEST(HighlightsFormTest, NoLabelGuessesRichText)
{
    HighlightChoice choice{"<b>x</b>", false, false, kHighlightColours[0]};
    HighlightsForm form(choice);
    form.show();
    EXPECT_EQ(form.findChild<QLineEdit*>("Text1")->text(), "<b>x</b>");
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

} // namespace
} // namespace tc
