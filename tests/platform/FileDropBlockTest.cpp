/*
 * Tests two helpers for dropped files. makeHdropBlock packs a list of paths into one
 * wide-character drop block. localPathsFromUriList takes a URI list and returns only local file
 * paths, percent-decoded.
 */
#include "platform/FileDropBlock.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(MakeHdropBlock, WritesAWideDropFilesStructure)
{
    // The whole block is compared byte for byte: header, both paths and the terminators.
    const QByteArray expected = QByteArray::fromHex("14000000" "00000000" "00000000" "00000000"
                                                    "01000000"
                                                    "43003a005c0061000000"
                                                    "2f00e9000000"
                                                    "0000");
    // The second path is built from UTF-8, so the source file's encoding cannot change it.
    EXPECT_EQ(makeHdropBlock({"C:\\a", QString::fromUtf8("/\xC3\xA9")}), expected);
}

TEST(LocalPathsFromUriList, KeepsFileUrlsDecoded)
{
    const QByteArray list = "# copied by a file manager\r\n"
                            "file:///home/me/a%20b.txt\r\n"
                            "https://example.org/x\r\n"
                            "\r\n"
                            "file:///tmp/%C3%A9t%C3%A9\r\n"
                            "file://otherhost/share/f\r\n"
                            "file://LocalHost/etc/hosts\r\n"
                            "file:///srv/last"; // no line break after the last
    // Comments, blank lines, other schemes and a file URL naming another host are dropped; a host
    // spelled LocalHost is kept, and the last line is read without a line break.
    EXPECT_EQ(localPathsFromUriList(list),
              QStringList({"/home/me/a b.txt", QString::fromUtf8("/tmp/\xC3\xA9t\xC3\xA9"), "/etc/hosts",
                           "/srv/last"}));
    // Bare LF line ends work as well as CRLF.
    EXPECT_EQ(localPathsFromUriList("file:///a\nfile:///b\n"), QStringList({"/a", "/b"}));
}

TEST(LocalPathsFromUriList, NamesNothingWithoutFileUrls)
{
    // The last list is given its length so that the bytes after its embedded zero are kept.
    for (const QByteArray& list : {QByteArray(), QByteArray("# only a comment\r\n"),
                                  QByteArray("http://a/b\r\nmailto:x@y"), QByteArray("file:"),
                                  QByteArray("\xFF\xFE\x00\x01%%%", 8)})
        EXPECT_TRUE(localPathsFromUriList(list).isEmpty()) << list.toHex().constData();
}

} // namespace
} // namespace tc
