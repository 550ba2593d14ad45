/*
 * Switches the main window between its full layout and a narrow window that floats above the
 * others and shows one column. enter saves the window's place and width and the floating column's
 * left edge in app.onTop.memory, hides the other columns and moves or hides the letters; leave
 * puts all of that back from the same memory. app.onTop.column holds the floating column as its
 * index in kByOnTopNumber, with 0 meaning none, and floatingColumn and onTopNumber convert between
 * the two. enter and leave are reached only through toggleOnTopColumn, so a leave always reads
 * what the last enter wrote.
 */
#include "window/OnTopColumn.h"

#include "columns/DragStart.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/ModalDialogs.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"
#include "core/WindowFrame.h"
#include "window/Letters.h"
#include "platform/WindowSystem.h"
#include "store/SettingsRecord.h"

#include <algorithm>
#include <iterator>

namespace tc {
namespace {

const QString kFloatingHeaderTip = QStringLiteral(" Click for full display. ");

constexpr ColumnKind kAllColumns[] = {ColumnKind::Clipboard, ColumnKind::Palette, ColumnKind::Group,
                                      ColumnKind::Palette4};

// The clipboard column and palette 4 share a place: whichever floats, both headers lead back.
bool isFirstPlaceColumn(ColumnKind column)
{
    return column == ColumnKind::Clipboard || column == ColumnKind::Palette4;
}

// Where the floating window goes: where it stood last, or at the right edge of the screen,
// centred from top to bottom, the first time and whenever that place is off the screen now.
QPoint floatingPlace(App& app, int windowWidth)
{
    const QSize screen = app.platform.windows->screenSizeTwips();
    const std::optional<QPoint>& last = app.onTop.memory.floatingPosition;
    // A stored place is used only while its corner lies within the current screen's width and
    // height.
    if (last && last->y() <= screen.height() && last->x() <= screen.width())
        return *last;
    const int windowHeight = layout::kWindowHeight + app.frame.captionHeight;
    // Example: a window 3000 twips wide on a screen 19200 twips wide is placed at x = 16200.
    return {screen.width() - windowWidth, (screen.height() - windowHeight) / 2};
}

void enter(App& app, ColumnKind column)
{
    EditState& e = app.edit;
    OnTopMemory& memory = app.onTop.memory;
    // leave finds the column again from this number through floatingColumn.
    app.onTop.column = onTopNumber(column);
    forgetPointedClip(app.edit, app.columns);

    // Cleared on every enter, so that leave moves the letters back only if this enter moved them.
    memory.lettersMovedFrom = ColumnKind::None;
    if (isFirstPlaceColumn(column)) {
        // Letters beside the floating column would promise keys that do nothing here.
        if (e.letterColumn == column) {
            memory.lettersMovedFrom = column;
            moveLetters(app.edit, ColumnKind::Palette);
        }
    } else {
        // For the palette and the group the letters are hidden rather than moved; leave clears
        // this flag whichever column floated.
        e.lettersHidden = true;
    }

    // These three values are saved before they are overwritten below, and leave restores exactly
    // them.
    memory.windowPosition = e.windowPosition;
    memory.windowWidth = e.windowWidth;
    memory.frameLeft = e.column(column).frameLeft;
    e.windowWidth = layout::kColumnWidth + kFloatingWidthExtraTwips;
    e.windowPosition = floatingPlace(app, e.windowWidth);
    e.placeWindow = true;

    // Read before any frame is moved, because a floating palette or group takes this left edge.
    const int firstPlaceLeft = e.column(ColumnKind::Clipboard).frameLeft;
    for (ColumnKind other : kAllColumns) {
        // When the clipboard floats, palette 4 stays visible too, and the other way round, so both
        // headers get the tip.
        const bool stays = other == column || (isFirstPlaceColumn(column) && isFirstPlaceColumn(other));
        e.column(other).hiddenWhileFloating = !stays;
        if (stays)
            e.column(other).headerToolTip = kFloatingHeaderTip;
    }
    if (!isFirstPlaceColumn(column)) {
        e.column(column).frameLeft = firstPlaceLeft;
        e.column(column).headerLeftAligned = true;
    }

    WindowSystem& windows = *app.platform.windows;
    windows.setTopMost(app.targets.mainWindow, true);
    // A paste target of 0 is skipped; otherwise it is brought back in front while the main window
    // stays on top.
    if (app.targets.pasteTarget != 0)
        windows.restoreAndActivate(app.targets.pasteTarget);

    // The notice is not offered once onTopNoticeOff is 1; choosing DontShowAgain stores that value
    // and saves the settings at once.
    if (app.settings.onTopNoticeOff != 1 && app.dialogs
        && app.dialogs->showOnTopNotice(e.windowPosition.y()) == OnTopNoticeChoice::DontShowAgain) {
        app.settings.onTopNoticeOff = 1;
        app.saveSettings();
    }
}

void leave(App& app)
{
    EditState& e = app.edit;
    const OnTopMemory& memory = app.onTop.memory;
    // Read before the number is reset to 0, since floatingColumn would give None afterwards.
    const ColumnKind column = floatingColumn(app);
    app.onTop.column = 0;
    forgetPointedClip(app.edit, app.columns);
    hideTrash(app);

    e.windowPosition = memory.windowPosition;
    e.windowWidth = memory.windowWidth;
    e.placeWindow = true;
    // Only the floating column's left edge was changed by enter, so only that one is restored.
    e.column(column).frameLeft = memory.frameLeft;
    for (ColumnKind other : kAllColumns) {
        ColumnView& view = e.column(other);
        view.hiddenWhileFloating = false;
        view.headerToolTip.clear();
        view.headerLeftAligned = false;
    }
    app.platform.windows->setTopMost(app.targets.mainWindow, false);

    e.lettersHidden = false;
    // The letters return only if enter moved them and they are still on the palette; letters moved
    // elsewhere in the meantime stay where they are.
    if (memory.lettersMovedFrom != ColumnKind::None && e.letterColumn == ColumnKind::Palette)
        moveLetters(app.edit, memory.lettersMovedFrom);
}

} // namespace

// The headers' order in the window: clipboard, palette, group, and palette 4 last.
constexpr ColumnKind kByOnTopNumber[] = {ColumnKind::None, ColumnKind::Clipboard, ColumnKind::Palette,
                                         ColumnKind::Group, ColumnKind::Palette4};

ColumnKind floatingColumn(const App& app)
{
    // Any number outside 1 to 4 gives None.
    return app.onTop.column > 0 && app.onTop.column < qint16(std::size(kByOnTopNumber))
        ? kByOnTopNumber[app.onTop.column]
        : ColumnKind::None;
}

qint16 onTopNumber(ColumnKind column)
{
    const auto* found = std::find(std::begin(kByOnTopNumber), std::end(kByOnTopNumber), column);
    // None sits at index 0, so both None and a column absent from the table give 0; Group gives 3.
    return found == std::end(kByOnTopNumber) ? 0 : qint16(found - std::begin(kByOnTopNumber));
}

void toggleOnTopColumn(App& app, ColumnKind column)
{
    // With a column floating, any argument leaves the mode; with none floating, None changes
    // nothing.
    if (app.onTop.column != 0)
        leave(app);
    else if (column != ColumnKind::None)
        enter(app, column);
}

} // namespace tc
