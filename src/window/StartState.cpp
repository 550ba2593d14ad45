/*
 * Sets the main window's start state from a settings record: quick help, the four
 * favourite-program captions, bold slots and, only when the coloured-columns setting is 1, a fixed
 * set of header, frame and letter colours.
 */
#include "window/StartState.h"

#include "core/EditState.h"
#include "window/ColumnColours.h"
#include "store/ByteFields.h"
#include "store/SettingsRecord.h"

namespace tc {

void prepareEditState(EditState& e, const SettingsRecord& s)
{
    // Any value other than 1 leaves quick help shown, including values outside 0 and 1.
    e.quickHelpShown = s.quickHelpOff != 1;
    labelFavouritePrograms(e, s);
    e.boldSlots = s.boldFont == 1;
    if (s.colouredColumns == 1) {
        e.column(ColumnKind::Group).header.back = rgb(192, 192, 255);
        e.column(ColumnKind::Palette).header.back = rgb(255, 192, 192);
        e.minimizeButton = kColouredMinimize;
        e.column(ColumnKind::Clipboard).frame = kColouredFrame;
        e.column(ColumnKind::Palette4).frame = kColouredFrame;
        e.column(ColumnKind::Palette).frame = rgb(255, 0, 0);
        e.column(ColumnKind::Group).frame = kColouredGroupFrame;
        e.controlsFrame = kColouredControls;
        e.firstLetterMask.fill(kColouredFirstLetter);
    }
}

void labelFavouritePrograms(EditState& e, const SettingsRecord& s)
{
    const QByteArray names[4] = {s.progName1, s.progName2, s.progName3, s.progName4};
    for (int i = 0; i < 4; ++i) {
        // Menu entry 0 is left alone: names 1 to 4 fill menu entries 1 to 4 and drop captions 0 to
        // 3. Trailing blanks are cut from the raw bytes before they are decoded as UTF-8.
        e.mainMenu[size_t(1 + i)] = QString::fromUtf8(rightTrimmed(names[i]));
        e.dropCaptions[size_t(i)] = e.mainMenu[size_t(1 + i)];
    }
}

} // namespace tc
