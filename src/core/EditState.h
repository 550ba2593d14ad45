#pragma once
#include "core/ColumnKind.h"
#include "core/QuickHelpView.h"
#include "core/SearchState.h"
#include "store/Colour.h"
#include "store/StorePaths.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

namespace tc {

struct SlotView {
    QString caption;
    Colour back = kWhite;
    bool highlighted = false; // painted in the system highlight colours

    bool operator==(const SlotView&) const = default;
};

struct LabelView {
    QString caption;
    Colour back = kWhite;
    bool bold = false;
    bool italic = false;

    bool operator==(const LabelView&) const = default;
};

struct ColumnView {
    LabelView header;
    Colour frame = 0;
    int frameLeft = 0;               // twips from the window's left
    bool hiddenWhileFloating = false; // another column floats alone
    bool headerLeftAligned = false;
    QString headerToolTip;
    std::array<SlotView, kSlotsPerColumn> slotViews;

    bool operator==(const ColumnView&) const = default;
};

// The clip action buttons that show beside the pointed slot, at most one at a time.
enum class ActionButton { None, Dial, GoTo, Email, Run, Open, Strip };

// The preview panel of the pointed clip and its action button.
struct PreviewView {
    QString text;                  // the text label
    bool textIsWebAddress = false; // spread out over lines when it is wider than the label
    QString webAddress;            // the last web address pointed at, whole, for "Go to"
    QImage picture;                // the picture panel's picture
    bool pictureShown = false;     // the picture panel covers the text label
    ActionButton button = ActionButton::None;
    QRect buttonRect; // twips, in the window

    bool operator==(const PreviewView&) const = default;
};

constexpr int kMainMenuButtons = 12;
constexpr Colour kButtonFace = 0xF0F0F0;
constexpr Colour kFrameGrey = rgb(212, 208, 200);

// What the main window shows: captions, colours and which areas are visible. Behaviour code
// changes it; the window renders it.
struct EditView {
    ColumnView& column(ColumnKind kind) { return columns_[size_t(kind)]; }
    const ColumnView& column(ColumnKind kind) const { return columns_[size_t(kind)]; }
    SlotView& slot(ColumnKind kind, int index) { return column(kind).slotViews[size_t(index)]; }
    const SlotView& slot(ColumnKind kind, int index) const { return column(kind).slotViews[size_t(index)]; }
    // Empties every caption of a column and makes its slots white.
    void emptyColumn(ColumnKind kind);

    QString caption; // the window's title

    // What the browsing panel shows of the name labels of the group view it acts on.
    LabelView showGroupName, showLibName;
    QString showFolder;

    std::array<QString, kMainMenuButtons> mainMenu;
    std::array<bool, kMainMenuButtons> mainMenuEnabled{};
    std::array<QString, 4> dropCaptions; // the "Edit in" targets

    bool palette4Shown = false;
    bool twoGroupsMode = false;
    bool controlPanelShown = false;
    // The drop panels of a drag: the delete area, the "Edit in" targets of a single clip,
    // the bulk-paste targets of a whole column. The last two cover the preview panel.
    bool trashShown = false;
    bool dropFrameShown = false;
    bool bulkFrameShown = false;
    // The narrow drop panels of a floating column: a delete area near the top or the bottom
    // (top in twips) for a clip, the bulk-paste targets with a delete area for a column.
    bool trash2Shown = false;
    int trash2Top = 0;
    bool bulkFrame2Shown = false;
    qint16 controlColumn = 0; // browsing acts on 0: the right column, 1: the centre column
    qint16 browseState = 0;   // the browsing panel: 0 stopped, 1 playing forward, 2 playing backward
    PreviewView preview;
    bool quickHelpShown = true;
    QuickHelpView quickHelp;
    SearchState search; // its panel covers the quick help while it is open
    bool boldSlots = false;

    Colour minimizeButton = kButtonFace;
    Colour controlsFrame = kFrameGrey;
    std::array<Colour, 5> firstLetterMask{}; // by ColumnKind
    // The column whose slots carry the keyboard letters (None: no column), and whether they
    // are hidden for a while (a floating palette or group column).
    ColumnKind letterColumn = ColumnKind::None;
    bool lettersHidden = false;

    // The window's frame on the screen: its top-left corner in twips, which the window keeps
    // current as it moves, and its width. Behaviour that moves the window changes them and
    // sets placeWindow, which the window clears once it has moved.
    QPoint windowPosition;
    int windowWidth = 0;
    bool placeWindow = false;

    bool operator==(const EditView&) const = default;

protected:
    std::array<ColumnView, 5> columns_; // indexed by ColumnKind; [0] unused
};

// The main window's view model. A change needs no call to tell the window: once per pass of
// the event loop, before it waits, the state compares itself with what it last reported and
// emits changed() once if anything differs. So no change is left unshown, and a handler that
// changes many things costs one render.
class EditState : public QObject, public EditView {
    Q_OBJECT
public:
    EditState();

    // Emits changed() at once if anything changed since the last report: for code that must
    // see the window current before the event loop runs again.
    void notifyIfChanged();
    // Tells whether inputs of the window kept outside this record changed since the window
    // last showed them; they are checked together with the record. Empty: none.
    void watchAlso(std::function<bool()> changedOutside) { changedOutside_ = std::move(changedOutside); }

    // Nested busy periods show one busy pointer, from the first start to the last end.
    void setBusy(bool busy)
    {
        busyDepth_ += busy ? 1 : -1;
        if (busyDepth_ == (busy ? 1 : 0))
            emit busyChanged(busy);
    }

signals:
    void changed();
    void busyChanged(bool busy);

private:
    EditView reported_; // as changed() last reported it
    std::function<bool()> changedOutside_;
    int busyDepth_ = 0;
};

} // namespace tc
