#pragma once
#include "core/ColumnKind.h"

#include <QByteArray>
#include <QImage>
#include <optional>

namespace tc {

struct App;

// The pointer moved over a slot and no drag is under way: the quick help explains the slot,
// and the slot becomes the pointed clip.
// Its clip shows in the preview panel (the picture, or the text with its action button) and
// the slot is highlighted; an empty slot empties the preview. Nothing is read again while
// the pointer stays on the same slot.
void pointerOverSlot(App& app, ColumnKind column, int slot);

// The pointer moved over a column header: the quick help explains the header; no slot is
// pointed at or highlighted any more, so the next slot under the pointer shows afresh.
void pointerOverHeader(App& app, ColumnKind column);

// A picture just captured shows in the preview panel; no slot is pointed at.
void showCapturedPicture(App& app, const QImage& picture);

// The picture a ClipThumbFile holds (a thumbnail: JPEG, or a Windows bitmap where the
// conversion failed), or nothing for a text clip's file.
std::optional<QImage> thumbPicture(const QByteArray& thumbFile);

} // namespace tc
