/*
 * Gives hover-preview tests an AppFixture, plus shortcuts that write a captured text clip into a
 * clipboard slot and read back the preview and a slot's highlight.
 */
#pragma once
#include "columns/HoverPreview.h"
#include "columns/SlotFiles.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "store/ClipThumbFile.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {

struct HoverPreviewTest : ::testing::Test {
    // A captured text clip in clipboard slot `slot`: its preview body and a trailer.
    void captureText(int slot, const QByteArray& body)
    {
        writeClipThumbFile(thumbOf(ColumnKind::Clipboard, slot), body, captureTrailer("name"));
        // lastClipSlot is raised to cover the slot and is never lowered by a later call for a
        // lower slot.
        f.app.columns.lastClipSlot = qint16(std::max<int>(f.app.columns.lastClipSlot, slot));
    }
    QString thumbOf(ColumnKind column, int slot)
    {
        return slotClipPaths(f.app, column, slot).thumbFile;
    }
    const PreviewView& preview() const { return f.app.edit.preview; }
    bool highlighted(ColumnKind column, int slot) const { return f.app.edit.slot(column, slot).highlighted; }

    test::AppFixture f;
};

} // namespace tc
