#pragma once
#include "core/ColumnKind.h"
#include "core/EditState.h"

#include <QRect>
#include <QString>

namespace tc {

constexpr int kActionButtonWidth = 612;  // twips
constexpr int kActionButtonHeight = 210; // twips: down to the slot's lower edge

// The one action button a pointed text clip gets, tested in this order: a telephone number
// (Dial), a web address (Go to), a single mail address (Email), one path of a program (Run)
// or of a document or folder (Open); any other text gets "Strip" unless `stripButtonsHidden`,
// except the stand-in texts of clips that have none. `text` is the clip's preview body.
ActionButton chooseActionButton(const QString& text, ColumnKind column, bool stripButtonsHidden);

// Where the program of a program line ends: after the first ".exe ", ".com " or ".bat " of
// `lower` (a lower-case text), searched in this order; -1 without one.
qsizetype programEnd(const QString& lower);

// True for a text that opens in the web browser.
bool isWebAddress(const QString& text);

// Where the action button of a slot stands, in twips in the window: over the slot's right end.
QRect actionButtonRect(ColumnKind column, int slot);

} // namespace tc
