/*
 * Shared helpers for the clip edit tests. They build the bytes of clip files and of their thumb
 * companions, and set up a fixture whose App has all columns loaded, so each slot has a folder to
 * read and write.
 */
#pragma once
#include "columns/ColumnLoading.h"
#include "columns/SlotFiles.h"
#include "core/ColumnMarks.h"
#include "store/ClipThumbFile.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"
#include "support/LittleEndian.h"
#include "support/PictureBytes.h"

#include <gtest/gtest.h>

namespace tc {

// One record of a clip file: id, name length, name, data length, data, each number as
// little-endian 32 bits.
inline QByteArray record(qint32 id, const QByteArray& name, const QByteArray& data)
{
    return test::le32(id) + test::le32(qint32(name.size())) + name + test::le32(qint32(data.size())) + data;
}

// A clip of two records, led by -1 and the count 2: a text block with two trailing zero bytes, and
// an RTF block with the same text.
inline const QByteArray kRichClip = test::le32(-1) + test::le32(2) + record(1, "", QByteArray("rich text\0\0", 11))
    + record(49161, "Rich Text Format", "{\\rtf1 rich text}");
// The companion of kRichClip is its text followed by the capture trailer for that text.
inline const QByteArray kTextThumb = "rich text" + captureTrailer("rich text");

inline QByteArray textOnly(const QByteArray& text)
{
    // A clip holding text alone is -1, -1, the text's byte length, then the text bytes.
    return test::le32(-1) + test::le32(-1) + test::le32(qint32(text.size())) + text;
}

inline QByteArray jpegThumb()
{
    // A 40 by 30 red picture encoded as JPEG.
    return test::pictureBytes(40, 30, Qt::red, "JPEG", 40);
}

// An App with its columns loaded, so that every column has its folder.
struct LoadedApp : test::AppFixture {
    LoadedApp() { loadAllColumns(app); }
};

struct ClipEditTest : ::testing::Test {
    ClipPaths paths(ColumnKind column, int slot) const { return slotClipPaths(f.app, column, slot); }
    // An empty array writes no file, so a test can leave the clip or the companion missing.
    void putClip(ColumnKind column, int slot, const QByteArray& clip, const QByteArray& thumb)
    {
        const ClipPaths p = paths(column, slot);
        if (!clip.isEmpty())
            test::writeFile(p.clipFile, clip);
        if (!thumb.isEmpty())
            test::writeFile(p.thumbFile, thumb);
        // Writing a clipboard slot raises lastClipSlot so that it covers the slot just written.
        if (column == ColumnKind::Clipboard)
            f.app.columns.lastClipSlot = qint16(std::max<int>(f.app.columns.lastClipSlot, slot));
    }
    LoadedApp f;
};

} // namespace tc
