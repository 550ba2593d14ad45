#include "core/EditState.h"

#include "core/EditLayout.h"
#include "core/QuickHelpTable.h"

#include <QAbstractEventDispatcher>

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
    reported_ = *this;
    // The last moment of a pass of the event loop, after every handler of the pass has run.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &EditState::notifyIfChanged);
}

void EditState::notifyIfChanged()
{
    const bool outsideChanged = changedOutside_ && changedOutside_();
    if (static_cast<const EditView&>(*this) == reported_ && !outsideChanged)
        return;
    emit changed();
    // Taken after the render, so that what the window itself sets while rendering (it clears
    // placeWindow) does not call for a second one.
    reported_ = *this;
}

void EditView::emptyColumn(ColumnKind kind)
{
    for (SlotView& s : column(kind).slotViews) {
        s.caption.clear();
        s.back = kWhite;
        s.highlighted = false;
    }
}

} // namespace tc
