/*
 * Holds the state of the library and group chooser and turns its events into changes on disk and
 * in the group views. The constructor reads the 100 names from the library name file in the data
 * folder, or from the group name file in the group folder of the view on this mode's side. Hover,
 * press, drag, typed-digit and release events move `selection_`, `pointerItem_` and the help text.
 * Naming rewrites the name file. Dropping moves a library folder or a group's files and makes
 * every index that pointed at the old number follow. Once the window has closed, `apply()` loads
 * the selection into its view.
 */
#include "chooser/ChooserState.h"

#include "columns/ColumnLoading.h"
#include "columns/GroupSelection.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/BusyPointer.h"
#include "core/CaptureState.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/HighlightChoice.h"
#include "core/ModalDialogs.h"
#include "core/OnTopState.h"
#include "store/NameFiles.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"
#include "store/StoreTidy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>

namespace tc {
namespace {

const QString kUntitled = QStringLiteral("Untitled");
constexpr int kDragDistance = 20; // twips the pointer moves before a press becomes a drag

// The three help lines of one chooser kind: `item` when over a name, `hot` when over a number
// label, `empty` when over an unnamed item.
struct HelpTexts {
    const char* item;
    const char* hot;
    const char* empty;
};

const HelpTexts kLibraryHelp{
    " CLICK = Select library and show last used group. DRAG = Arrange",
    " CLICK = Select library and go directly to choose group window.",
    " CLICK names to select library showing last used group. CLICK numbers to select library and choose group."};
const HelpTexts kGroupHelp{" CLICK = Select Group. DRAG = Arrange.", " CLICK = Select Group.",
                           " CLICK names or numbers to select group."};

// Both right-column modes map to the right view; both other modes map to the centre view.
Which sideOf(ChooserMode mode)
{
    return mode == ChooserMode::LibraryRight || mode == ChooserMode::GroupRight ? Which::Right : Which::Centre;
}

// Removes one trailing slash only, so that `QFileInfo` and `rename` work on the folder path
// itself.
QString withoutSlash(QString folder)
{
    if (folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

// The group number must follow the first five characters directly, up to a dot; for group 7,
// "abcde7.x" matches and "abcde17.x" does not.
QRegularExpression groupFilePattern(int group)
{
    return QRegularExpression(QStringLiteral("^.{5}%1\\.").arg(group));
}

} // namespace

ChooserState::ChooserState(App& app, ChooserMode mode) : app_(app), mode_(mode)
{
    const GroupView& view = app.groupView(sideOf(mode));
    QString path;
    if (listsLibraries()) {
        current_ = view.library;
        path = app.folders.data + kLibNamesFile;
        createFolder(app.folders.data);
    } else {
        current_ = view.group;
        path = groupFolder() + kGroupNamesFile;
        createFolder(groupFolder());
    }
    // A view may hold a number outside the list; for example, 120 becomes 99.
    current_ = qBound(0, current_, kChooserItems - 1);
    ensureNameFile(path);
    const QList<NameRecord> records = readAllNameRecords(path);
    for (int k = 0; k < kChooserItems; ++k) {
        const NameRecord& record = records[k];
        // The current item is passed in as current, so its shown name can differ from the other
        // items'.
        const QByteArray shown = listsLibraries() ? libraryChooserName(record, k == current_)
                                                  : groupChooserName(record, k == current_);
        items_[size_t(k)] = {QString::fromUtf8(shown), Colour(record.highlight.colour), record.highlight.bold != 0,
                             record.highlight.italic != 0};
    }
    selection_ = current_;
    pointerItem_ = current_;
    // Always two digits (current 7 gives "07"), so the first digit typed starts a new number in
    // `digitTyped`.
    typedDigits_ = QStringLiteral("%1").arg(current_, 2, 10, QChar('0'));
}

QString ChooserState::caption() const
{
    switch (mode_) {
    case ChooserMode::LibraryRight:
        return applicationTitle() + " - Selecting library for right column";
    case ChooserMode::GroupRight:
        return applicationTitle() + " - Selecting group for right column";
    case ChooserMode::LibraryCentre:
        return applicationTitle() + " - Selecting library for centre column";
    case ChooserMode::GroupCentre:
        return applicationTitle() + " - Selecting group for centre column";
    }
    return applicationTitle();
}

std::optional<QPoint> ChooserState::placement() const
{
    // Library choosers open at the edit window's stored position; group choosers get no position.
    if (listsLibraries())
        return app_.edit.windowPosition;
    return std::nullopt;
}

bool ChooserState::topMost() const
{
    return app_.onTop.column != 0;
}

QString ChooserState::groupFolder() const
{
    return app_.groupView(sideOf(mode_)).folder;
}

QString ChooserState::untitledIfEmpty(int k) const
{
    const QString& caption = items_[size_t(k)].caption;
    return caption.isEmpty() ? kUntitled : caption;
}

// An unnamed current item shows "Untitled" once focus arrives.
void ChooserState::focusHolderFocused()
{
    ChooserItem& item = items_[size_t(current_)];
    if (item.caption.isEmpty())
        item.caption = kUntitled;
}

void ChooserState::hoverItem(int k, bool overNumber)
{
    hovered_ = k;
    const bool empty = items_[size_t(k)].caption.isEmpty();
    // The key is compared with the last one, so the help text is rebuilt only when the pointer
    // crosses into another kind of spot.
    const QString key = empty ? QStringLiteral("b") : overNumber ? QStringLiteral("hot") : QStringLiteral("item");
    if (key == lastHelpKey_)
        return;
    lastHelpKey_ = key;
    const HelpTexts& texts = listsLibraries() ? kLibraryHelp : kGroupHelp;
    helpText_ = QString::fromUtf8(empty ? texts.empty : overNumber ? texts.hot : texts.item);
}

void ChooserState::pressedOnItem(int, QPoint twips)
{
    pressPosition_ = twips;
}

bool ChooserState::movedWithButton(int k, QPoint twips)
{
    // A press on an unnamed item can neither drag nor pick: the flag makes the next release a
    // no-op.
    if (items_[size_t(k)].caption.isEmpty()) {
        inertPress_ = true;
        return false;
    }
    // The drag starts past 20 twips on either axis; a press at (100,100) moved to (121,100) drags,
    // while one moved to (120,120) does not.
    return std::abs(twips.x() - pressPosition_.x()) > kDragDistance
        || std::abs(twips.y() - pressPosition_.y()) > kDragDistance;
}

void ChooserState::releasedOnItem(int k, ChooserButton button)
{
    if (inertPress_) {
        inertPress_ = false;
        return;
    }
    // The right button names the item; any other button picks it and asks the window to close.
    if (button == ChooserButton::Right) {
        rename(k);
        return;
    }
    selection_ = k;
    closeRequested_ = true;
}

void ChooserState::releasedOnNumber(int k, ChooserButton button)
{
    // Only a pick asks for the group chooser; a right click names the library and no more.
    if (listsLibraries() && !inertPress_ && button != ChooserButton::Right)
        groupChooserRequest_ = true;
    releasedOnItem(k, button);
}

void ChooserState::rename(int k)
{
    // Capture stays paused while the modal highlights dialog is open.
    CapturePause pause(app_.capture);
    ChooserItem& item = items_[size_t(k)];
    HighlightChoice choice{item.caption, item.bold, item.italic, item.back};
    app_.dialogs->editHighlights(choice, windowPosition_ + chooserItemRect(k).topLeft(),
                                 windowPosition_.y() + kChooserSize.height());
    const bool wasNamed = !item.caption.isEmpty();
    // Clearing the name of a named item leaves it as "Untitled"; an unnamed item keeps its empty
    // name.
    item.caption = choice.name.isEmpty() && wasNamed ? kUntitled : choice.name;
    item.bold = choice.bold;
    item.italic = choice.italic;
    item.back = choice.colour;
    saveNames();
}

bool ChooserState::dropped(int s, int t)
{
    if (s == t)
        return false;
    // Items are changed only after the disk move succeeded, so the list never shows a renumbering
    // that did not happen.
    if (!(listsLibraries() ? moveLibraryFolder(s, t) : moveGroupFiles(s, t)))
        return false;
    // Both moves refuse an occupied target, so item t was free; item s is left blank.
    items_[size_t(t)] = items_[size_t(s)];
    items_[size_t(s)] = ChooserItem{};
    saveNames();
    followMovedSelections(s, t);
    return true;
}

bool ChooserState::moveLibraryFolder(int s, int t)
{
    const QString source = libraryFolderOf(app_.folders.data, s);
    const QString from = withoutSlash(source);
    const QString to = withoutSlash(libraryFolderOf(app_.folders.data, t));
    // A rename onto an existing (even empty) folder would replace it on this system.
    if (!QFileInfo(from).isDir() || QFileInfo::exists(to))
        return false;
    // Tidied under its old name: this run may have tidied a folder of the new name before
    // (since deleted), and would not look at it again.
    app_.libraryUpkeep.tidy(source);
    return QDir().rename(from, to);
}

bool ChooserState::moveGroupFiles(int s, int t)
{
    QDir folder(groupFolder());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    const QRegularExpression target = groupFilePattern(t);
    const QRegularExpression source = groupFilePattern(s);
    // All names are checked before any rename, so a refusal leaves the folder unchanged.
    for (const QString& name : names)
        if (target.match(name).hasMatch())
            return false; // group t holds clips
    // The part after the old number is kept; for s = 12 and t = 3, restAt is 7 and "abcde12.x"
    // becomes "abcde3.x".
    const int restAt = 5 + int(QString::number(s).size());
    QList<QPair<QString, QString>> moved;
    for (const QString& name : names) {
        if (!source.match(name).hasMatch())
            continue;
        const QString newName = name.left(5) + QString::number(t) + name.mid(restAt);
        if (!folder.rename(name, newName)) {
            // Half a group under each number would split its clips: put back what moved.
            for (const auto& [oldName, renamed] : moved)
                folder.rename(renamed, oldName);
            return false;
        }
        moved.append({name, newName});
    }
    return true;
}

// Every index held at s moves to t, both in this chooser and in the group views that showed s.
void ChooserState::followMovedSelections(int s, int t)
{
    if (selection_ == s)
        selection_ = t;
    if (current_ == s)
        current_ = t;
    if (pointerItem_ == s)
        pointerItem_ = t;
    if (listsLibraries()) {
        // Each view showing the moved library switches to its new number, and the settings are
        // saved so that the new number persists.
        for (const Which side : kBothSides)
            if (app_.groupView(side).library == s)
                selectLibrary(app_, side, t);
        app_.saveSettings();
        return;
    }
    // The groups moved within the library of this chooser's view: the other view follows
    // when it shows the same library.
    const Which mine = sideOf(mode_);
    const bool sameLibrary = app_.groupView(Which::Right).library == app_.groupView(Which::Centre).library;
    for (const Which side : kBothSides)
        if (app_.groupView(side).group == s && (side == mine || sameLibrary))
            selectGroup(app_, side, t);
}

void ChooserState::saveNames()
{
    QList<NameRecord> records;
    for (const ChooserItem& item : items_)
        records.append(NameRecord{item.caption.toUtf8(),
                                  HighlightRecord{qint16(item.bold ? -1 : 0), qint16(item.italic ? -1 : 0),
                                                  qint32(item.back)}});
    const QString folder = listsLibraries() ? app_.folders.data : groupFolder();
    // The folder is created first, since naming can happen before anything else has been written
    // there.
    createFolder(folder);
    const QString path = folder + (listsLibraries() ? kLibNamesFile : kGroupNamesFile);
    if (!writeNameFile(path, records))
        app_.warnNotWritten(path);
}

void ChooserState::digitTyped(int digit)
{
    // Typing 1, 0, 0 reaches item 100: "10" followed by 0 sets the text to "99" (index 99). Being
    // two digits long, the next digit starts afresh.
    if (digit == 0 && typedDigits_ == QStringLiteral("10")) {
        typedDigits_ = QStringLiteral("99"); // 1, 0, 0: item 100
        typedIndex_ = 99;
    } else {
        // A single digit gets the new digit appended, and anything else restarts; "07" then 4
        // gives "4" (index 3), and then 2 gives "42" (index 41).
        typedDigits_ = typedDigits_.size() == 1 ? typedDigits_ + QString::number(digit) : QString::number(digit);
        typedIndex_ = typedDigits_.toInt() - 1;
    }
    // A lone 0 gives index -1. The pointer is then hidden and rests on the selection, and a
    // following 5 makes "05", which is index 4.
    pointerShown_ = *typedIndex_ != -1;
    if (!pointerShown_)
        typedIndex_ = selection_; // a lone 0 keeps the selection
    pointerItem_ = *typedIndex_;
}

void ChooserState::enterTyped()
{
    // Enter does nothing until a typed number names one of the 100 items.
    if (!typedIndex_ || *typedIndex_ < 0 || *typedIndex_ >= kChooserItems)
        return;
    selection_ = *typedIndex_;
    closeRequested_ = true;
}

void ChooserState::apply()
{
    // The pointed clip is forgotten and a busy pointer is held while the view reloads.
    forgetPointedClip(app_.edit, app_.columns);
    BusyPointer busy(app_.edit);
    hovered_.reset();
    const int k = selection_;
    const Which side = sideOf(mode_);
    GroupView& view = app_.groupView(side);
    if (listsLibraries()) {
        view.libName.caption = untitledIfEmpty(k);
        selectLibrary(app_, side, k);
        loadGroupView(app_, side);
        GroupView& other = app_.groupView(otherSide(side));
        // When the other view shows the same library, it takes over the folder and caption so that
        // both views agree.
        if (other.library == k) {
            other.folder = view.folder;
            other.libName.caption = view.libName.caption;
        }
        app_.saveSettings();
    } else {
        selectGroup(app_, side, k);
        loadGroupView(app_, side);
        // The group caption is set after the view has loaded.
        view.groupName.caption = untitledIfEmpty(k);
    }
    // Saving stores any "Untitled" captions filled in while the chooser was open.
    saveNames();
}

} // namespace tc
