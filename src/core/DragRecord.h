#pragma once
#include <QPointF>
#include <QtGlobal>

namespace tc {

// What is being dragged: one clip by its slot, or a whole column by its header.
enum class DragKind : qint16 {
    None = 0,
    ClipboardClip = 1,
    GroupClip = 2,
    PaletteClip = 3,
    ClipboardColumn = 4,
    GroupColumn = 5,
    PaletteColumn = 6,
    SecondGroupClip = 7,
    SecondGroupColumn = 8,
    GroupLibrary = 10,       // deletion only
    SecondGroupLibrary = 11, // deletion only
    Palette4Clip = 12,
    Palette4Column = 13,
};

// The drag in progress, or the last one.
struct DragRecord {
    qint16 buttons = 0; // 1 left (move), 2 right (copy)
    QPointF press;      // twips within the pressed element
    DragKind kind = DragKind::None;
    qint16 slot = -1;   // the source slot, -1 for a whole column
    // A whole column moved by the drag stopped at this source slot (100: it did not stop);
    // deleting the source afterwards stops there too.
    qint16 transferStop = 100;

    bool isCopy() const { return buttons == 2; }
};

} // namespace tc
