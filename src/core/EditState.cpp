#include "core/EditState.h"

#include "core/EditLayout.h"
#include "core/QuickHelp.h"

namespace tc {

EditState::EditState()
{
    column(ColumnKind::Clipboard).header.caption = QStringLiteral("Clipboard");
    column(ColumnKind::Palette4).header.caption = QStringLiteral("Palette 4");
    column(ColumnKind::Palette).header.caption = QStringLiteral("Palette 1");
    for (ColumnView& c : columns_)
        c.frame = kFrameGrey;
    column(ColumnKind::Clipboard).frameLeft = layout::kClipboardColumnLeft;
    column(ColumnKind::Palette4).frameLeft = layout::kClipboardColumnLeft;
    column(ColumnKind::Palette).frameLeft = layout::kPaletteColumnLeft;
    column(ColumnKind::Group).frameLeft = layout::kGroupColumnLeft;
    windowWidth = layout::kWindowWidth;
    mainMenu = {QStringLiteral("Options"), QStringLiteral("Prog 1"), QStringLiteral("Prog 2"),
                QStringLiteral("Prog 3"), QStringLiteral("Prog 4"), QStringLiteral("Find"),
                QStringLiteral("Upgrades"), QStringLiteral("Switch Palette"), QStringLiteral("Help"),
                QString(), QString(), QStringLiteral("Two Groups")};
    mainMenuEnabled.fill(true);
    firstLetterMask.fill(kButtonFace);
    quickHelp = panelQuickHelp();
}

void EditState::emptyColumn(ColumnKind kind)
{
    for (SlotView& s : column(kind).slotViews) {
        s.caption.clear();
        s.back = kWhite;
        s.highlighted = false;
    }
}

} // namespace tc
