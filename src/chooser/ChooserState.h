#pragma once
#include "chooser/ChooserLayout.h"
#include "store/Colour.h"

#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace tc {

struct App;

// What the chooser lists and for which group view.
enum class ChooserMode { LibraryRight = 1, GroupRight = 2, LibraryCentre = 5, GroupCentre = 6 };

struct ChooserItem {
    QString caption;
    Colour back = kWhite;
    bool bold = false;
    bool italic = false;
};

enum class ChooserButton { Left, Right, Other };

// The library and group chooser: 100 numbered libraries, or the 100 groups of one library,
// of which the user picks one for a group view, names them and renumbers them by dragging.
// The window renders this state and forwards its events; closing it, by any means, ends in
// apply().
class ChooserState {
public:
    // Fills the items from the name file and marks the current item.
    ChooserState(App& app, ChooserMode mode);

    bool listsLibraries() const { return mode_ == ChooserMode::LibraryRight || mode_ == ChooserMode::LibraryCentre; }
    QString caption() const;
    const ChooserItem& item(int k) const { return items_[size_t(k)]; }
    int current() const { return current_; }
    std::optional<int> hovered() const { return hovered_; }
    QString helpText() const { return helpText_; }
    bool pointerShown() const { return pointerShown_; }
    int pointerItem() const { return pointerItem_; }
    // The chooser wants to close: an item was picked.
    bool closeRequested() const { return closeRequested_; }
    // A number label was picked in a library mode: the group chooser of the chosen library
    // follows once this chooser has closed.
    bool groupChooserRequested() const { return groupChooserRequest_; }
    // Library choosers open on the main window's corner; group choosers centred (none).
    std::optional<QPoint> placement() const;
    // Above other windows while a column floats on top of them.
    bool topMost() const;

    // The window's top-left corner on the screen, in twips, as it moves; naming places the
    // highlights dialog from it.
    void setWindowPosition(QPoint topLeftTwips) { windowPosition_ = topLeftTwips; }
    void focusHolderFocused();
    // Pointer over an item (or over its number label) with no button held.
    void hoverItem(int k, bool overNumber);
    void pressedOnItem(int k, QPoint twips);
    // Pointer moved over item k with a button held; true when the press becomes a drag.
    bool movedWithButton(int k, QPoint twips);
    void releasedOnItem(int k, ChooserButton button);
    void releasedOnNumber(int k, ChooserButton button);
    // Renumbering: item s dropped on item t. False when nothing moved.
    bool dropped(int s, int t);
    void digitTyped(int digit);
    void enterTyped();

    // Loads the chosen item into its column and saves the names; the window has closed.
    void apply();

private:
    void rename(int k);
    bool moveLibraryFolder(int s, int t);
    bool moveGroupFiles(int s, int t);
    void followMovedSelections(int s, int t);
    void saveNames();
    QString groupFolder() const;
    QString untitledIfEmpty(int k) const;

    App& app_;
    ChooserMode mode_;
    std::array<ChooserItem, kChooserItems> items_;
    int current_ = 0;
    int selection_ = 0;
    std::optional<int> hovered_;
    bool inertPress_ = false;
    QPoint pressPosition_;
    QString typedDigits_;
    std::optional<int> typedIndex_;
    bool pointerShown_ = true;
    int pointerItem_ = 0;
    QString helpText_;
    QString lastHelpKey_;
    bool closeRequested_ = false;
    bool groupChooserRequest_ = false;
    QPoint windowPosition_;
};

} // namespace tc
