/*
 * Checks buildHtmlFragment's clipboard text, whose header gives byte offsets to the HTML document
 * and to the fragment, and its separate file form. The first test pins every offset for one folder
 * and picture. The second checks that StartHTML and the total size follow the folder's length.
 */
#include "paste/HtmlFragment.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Reads the number written after a label by taking the nine characters of a zero-padded field such
// as "000000176".
qsizetype field(const QByteArray& text, const char* label)
{
    const qsizetype at = text.indexOf(label) + qsizetype(strlen(label));
    return text.mid(at, 9).toLongLong();
}

TEST(HtmlFragment, OffsetsOfTheWorkedExample)
{
    const HtmlFragment html = buildHtmlFragment("C:\\D\\", "C:\\D\\OL7.jpg", QSize(200, 100));
    const QByteArray& text = html.clipboardText;
    EXPECT_EQ(field(text, "StartHTML:"), 176);
    EXPECT_EQ(field(text, "StartFragment:"), 289);
    EXPECT_EQ(field(text, "StartSelection:"), 289);
    EXPECT_EQ(field(text, "EndFragment:"), 334);
    EXPECT_EQ(field(text, "EndSelection:"), 334);
    // EndHTML equals the text's size, which is 334 plus the 32 bytes of the closing comment and
    // tags.
    EXPECT_EQ(field(text, "EndHTML:"), 366);
    EXPECT_EQ(text.size(), 366);
    EXPECT_TRUE(text.startsWith("Version:1.0\r\nStartHTML:000000176\r\nEndHTML:000000366\r\n"));
    EXPECT_EQ(text.mid(176, 22), "<!DOCTYPE HTML PUBLIC ");
    EXPECT_EQ(text.mid(289, 45), "<IMG Height=100 src=\"C:\\D\\OL7.jpg\" width=200>");
    EXPECT_EQ(text.mid(334), "<!--EndFragment--></body></html>");
    EXPECT_TRUE(text.contains("SourceURL:C:\\D\\Temp.htp\r\n"));
    EXPECT_EQ(html.file, "<HTML><HEAD></HEAD><BODY>\r\n<IMG Height=100 src=\"C:\\D\\OL7.jpg\" width=200>\r\n"
                         "</body></html>\r\n");
}

TEST(HtmlFragment, StartHtmlFollowsTheLengthOfTheDataFolder)
{
    for (const QByteArray& folder : {QByteArray("/d/"), QByteArray("/home/someone/.local/share/tamberclips/Data/")}) {
        const QByteArray text = buildHtmlFragment(folder, "file:///x.jpg", QSize(1, 1)).clipboardText;
        // The header is 171 fixed bytes plus the folder, which SourceURL carries, so "C:\D\" gives
        // 171 + 5 = 176.
        EXPECT_EQ(field(text, "StartHTML:"), 171 + folder.size());
        EXPECT_EQ(field(text, "EndHTML:"), text.size());
    }
}

} // namespace
} // namespace tc
