#include "window/Search.h"

#include "columns/ColumnLoading.h"
#include "columns/GroupSelection.h"
#include "columns/NameLabels.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/CaptureState.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/KeyState.h"
#include "core/WindowFrame.h"
#include "platform/Shell.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"
#include "store/SelectionFiles.h"
#include "store/StoreFile.h"

namespace tc {
namespace {

// Where the pointer goes inside the slot of a match, from the slot's top-left corner.
constexpr int kPointerIntoSlotX = 1200;
constexpr int kPointerIntoSlotY = 50;

// Shows a group of a library in the group column, as the browsing controls do: the library's
// name, the group kept in the library's selection file, the group's clips and names.
void showGroup(App& app, int library, int group)
{
    GroupView& view = app.groupView(Which::Right);
    view.setLibrary(app.folders.data, library, app.libraryUpkeep);
    readLibraryName(app, Which::Right);
    // The folder may have been deleted meanwhile; without it the group would not be kept.
    createFolder(view.folder);
    selectGroup(app, Which::Right, group);
    loadGroupColumn(app);
    refreshNamePanels(app);
}

// Puts the group column back to the library and group it showed when the panel opened.
void showSavedGroup(App& app)
{
    const SearchState& s = app.edit.search;
    showGroup(app, s.savedLibrary, s.savedGroup);
}

// The end of every search that is not a match: its text selected for the next one, which
// starts at library 0, and the group column as it was when the panel opened.
void endSearch(App& app)
{
    SearchState& s = app.edit.search;
    s.selectText = true;
    s.resume = {};
    forgetPointedClip(app.edit, app.columns);
    showSavedGroup(app);
    app.saveSettings();
}

// The slot after a match, where the next search goes on.
LibraryPlace placeAfter(LibraryPlace match)
{
    if (match.slot + 1 < kSlotsPerColumn)
        return {match.library, match.group, match.slot + 1};
    if (match.group + 1 < kGroupsPerLibrary)
        return {match.library, match.group + 1, 0};
    return {match.library + 1, 0, 0};
}

} // namespace

void openSearch(App& app)
{
    SearchState& s = app.edit.search;
    if (!s.open) {
        s.open = true;
        s.emptyText = true;
        s.resume = {};
        s.savedLibrary = app.groupView(Which::Right).library;
        s.savedGroup = app.groupView(Which::Right).group;
    } else {
        s.selectText = true;
    }
    s.focusText = true;
}

void closeSearch(App& app)
{
    app.edit.search.open = false;
    forgetPointedClip(app.edit, app.columns);
    showSavedGroup(app);
    app.saveSettings();
}

void hideSearchPanel(EditState& edit)
{
    edit.search.open = false;
}

void searchTextChanged(App& app)
{
    app.edit.search.resume = {};
}

void searchTextClicked(App& app)
{
    app.edit.search.resume = {};
    app.edit.search.selectText = true;
}

QPoint groupSlotPointerPosition(const App& app, int slot)
{
    WindowSystem& windows = *app.platform.windows;
    const EditView& e = app.edit;
    const QRect rect = layout::slotRect(slot, 0);
    const int x = e.windowPosition.x() + e.column(ColumnKind::Group).frameLeft + rect.left() + kPointerIntoSlotX;
    const int y = e.windowPosition.y() + app.frame.captionHeight + rect.top() + kPointerIntoSlotY;
    const int tppX = windows.twipsPerPixelX();
    const int tppY = windows.twipsPerPixelY();
    return {(x + tppX / 2) / tppX, (y + tppY / 2) / tppY};
}

TextSearch::TextSearch(App& app, int pieceMs) : app_(app), pieceMs_(pieceMs)
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &TextSearch::poll);
}

void TextSearch::findNext(const QString& text)
{
    if (running() || text.trimmed().isEmpty())
        return;
    // Called on the worker's thread; run on this one, and not at all once this is gone.
    worker_ = std::make_unique<SearchWorker>(app_.folders.data, text, app_.edit.search.resume, pieceMs_, [this] {
        QMetaObject::invokeMethod(this, &TextSearch::workerFinished, Qt::QueuedConnection);
    });
    sinceProgress_.start();
    poll_.start();
}

void TextSearch::stop()
{
    if (!running())
        return;
    poll_.stop();
    worker_.reset();
    endSearch(app_);
    emit ended();
}

void TextSearch::poll()
{
    if (!worker_)
        return;
    // Closed by Esc, Cancel or another program coming to the front.
    if (!app_.edit.search.open) {
        stop();
        return;
    }
    if (!sinceProgress_.hasExpired(kProgressMs))
        return;
    sinceProgress_.restart();
    const std::optional<LibraryPlace> reached = worker_->groupReached();
    if (!reached)
        return;
    const GroupView& view = app_.groupView(Which::Right);
    if (view.library != reached->library || view.group != reached->group)
        showGroup(app_, reached->library, reached->group);
    // Nothing else that the window does tells it of this change.
    app_.edit.notifyIfChanged();
}

void TextSearch::workerFinished()
{
    // The call may come from a worker that was stopped since, or before the result is ready.
    const std::optional<SearchWorker::Result> result = worker_ ? worker_->result() : std::nullopt;
    if (!result)
        return;
    if (!app_.edit.search.open) {
        stop();
        return;
    }
    poll_.stop();
    worker_.reset();
    if (result->state == ThumbSearch::State::Found) {
        showMatch(result->match);
    } else {
        tellComplete();
        endSearch(app_);
    }
    emit ended();
}

void TextSearch::showMatch(LibraryPlace match)
{
    const GroupView& view = app_.groupView(Which::Right);
    if (view.library != match.library || view.group != match.group)
        showGroup(app_, match.library, match.group);
    app_.platform.windows->setPointerPosition(groupSlotPointerPosition(app_, match.slot));
    app_.edit.search.resume = placeAfter(match);
}

void TextSearch::tellComplete()
{
    // The key that closes the message must not reach the main window as a new search.
    app_.keys.swallowNextKey = true;
    CapturePause pause(app_.capture);
    app_.platform.shell->playAsteriskSound();
    app_.platform.notice->message(applicationTitle(), QStringLiteral("Search complete !"));
}

} // namespace tc
