/*
 * Tests that the screen resolution dialog sends the user to the display settings of several
 * desktops and mentions neither Windows nor its Control Panel. All label texts are joined, one per
 * line, and searched.
 */
#include "views/dialogs/ScreenResForm.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(ScreenResFormTest, ItSendsTheUserToTheDisplaySettingsOfTheDesktop)
{
    ScreenResForm form(" Tamber Clips");
    QString text;
    for (const QLabel* label : form.findChildren<QLabel*>())
        text += label->text() + '\n';
    EXPECT_FALSE(text.contains("Windows")) << qPrintable(text);
    EXPECT_FALSE(text.contains("Control Panel")) << qPrintable(text);
    for (const char* place : {"Settings > Displays", "System Settings > Display and Monitor", "Settings > Display."})
        EXPECT_TRUE(text.contains(place)) << place;
}

} // namespace
} // namespace tc
