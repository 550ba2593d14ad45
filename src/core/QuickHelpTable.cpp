/*
 * Maps each help key to a panel title and text through four constant tables: fixed texts, slot
 * labels, column headers and main-menu index ranges. quickHelpFor tries them in that order. Slot
 * and header help then adapt to the view's two-groups mode, and slot help also to whether the slot
 * holds a caption. A compile-time check keeps each key in exactly one table. The column lookups
 * let window code find the keys of a column's slots and header, and panelQuickHelp reuses the
 * panel's own fixed entry as its starting text.
 */
#include "core/QuickHelpTable.h"

#include "core/EditState.h"
#include "core/HelpText.h"

#include <optional>

namespace tc {
namespace {

// One control whose help never changes, found by key through findKey.
struct FixedHelp {
    HelpKey key;
    HelpText help;
};

// Texts that several keys share.
constexpr char kPastingKeyText[] = "Type this key to paste the clip.\r\n\r\n"
                                   "Use the left and right keys to move the Pasting Keys between sections.\r\n"
                                   "Use the up and down keys to change groups.";
// Shared by NameLibraryButton and NameLibraryButton2, so both keys read the same text.
constexpr char kNameLibraryText[] = "Click to name or re-name the current clip library.\r\n\r\n"
                                    "To change libraries, click on the library name.";

// Controls whose help does not depend on the window's state; the index is not looked at.
constexpr FixedHelp kFixedHelp[] = {
    {HelpKey::CaptureOffFace, {"Clip Capture Off", "Click to turn capturing back on."}},
    {HelpKey::IndirectPasteFace,
     {"Indirect Paste Mode", "Indirect paste mode is selected in options.\r\n"
                             "Clips are sent to the clipboard without actually pasting them.\r\n\r\n"
                             "Click for Direct Paste Mode."}},
    {HelpKey::PasteModeButtons,
     {"Paste or Form-Fill Option", "P = Paste. F = Form-fill\r\n\r\n"
                                   "With form-fill selected, any text already in the field is over written and "
                                   "the cursor tabs to the next field."}},
    {HelpKey::CaptureButton,
     {"Clip Capture On/Off", "Turns clip capture on or off.\r\n\r\n"
                             "You can turn clip capturing off and still paste existing clips."}},
    {HelpKey::ClipboardLetter, {"Pasting Key", kPastingKeyText}},
    {HelpKey::PaletteLetter, {"Pasting Key", kPastingKeyText}},
    {HelpKey::GroupLetter, {"Pasting Key", kPastingKeyText}},
    {HelpKey::StripButton,
     {"Text Stripping Option", "Clicking this button will paste only the plain text from the clip, discarding "
                               "any font information or embedded graphics.\r\n\r\n"
                               "Can be turned on or off from the Options window."}},
    {HelpKey::RunButton, {"Program Launch Button", "Runs the program."}},
    {HelpKey::OpenButton, {"File Open Button", "Opens the file or folder."}},
    {HelpKey::WebButton, {"Browser Launch Button", "Opens a browser window with this web site in it."}},
    {HelpKey::DialButton, {"Phone Dial Button", "Lift the handset and click to call this number.\r\n\r\n"}},
    {HelpKey::EmailButton,
     {"Write Email Button", "Starts a new email to this address.\r\n\r\n"
                            "Windows XP feature - may or may not work with earlier versions of Windows."}},
    {HelpKey::GroupControls, {"Clip Group Controls", ""}},
    {HelpKey::EmptyGroupButton, {"Empty Group Finder", "Selects next unused group."}},
    {HelpKey::NameGroupButton, {"Name Group Control", "Click to name or re-name the current group."}},
    {HelpKey::GroupName,
     {"Group Name", "Dispays the name of the current clip group.\r\n\r\n"
                    "You can select a group by name by clicking here or by right clicking on the column "
                    "header.\r\n\r\n"
                    "Shortcut key = Ctrl+G"}},
    {HelpKey::ControlColumnButtons,
     {"Column Select Buttons", "Determines which column the group and library controls work on when two groups "
                               "are displayed."}},
    {HelpKey::BrowseButtons,
     {"Group Browse Controls", "Use these recorder style controls to browse the clip groups in the current "
                               "library.\r\n\r\n"
                               "Shortcut keys = Up/Down"}},
    {HelpKey::BrowseSpeed,
     {"Browse Speed Controls", "Selects the speed for fast forward and fast rewind in the recorder style "
                               "controls."}},
    {HelpKey::DeleteLibraryButton, {"Delete Library Button", "Deletes all clips in the current library."}},
    {HelpKey::NameLibraryButton, {"Name Library Button", kNameLibraryText}},
    {HelpKey::NameLibraryButton2, {"Name Library Button", kNameLibraryText}},
    {HelpKey::LibraryName,
     {"Library Name", "Dispays the name of the current library.\r\n\r\n"
                      "Click to change Libraries.\r\n\r\n"
                      "Shortcut key = Ctrl+L"}},
    {HelpKey::DataFolder, {"Data File Location", "Dispays the folder in which the current library files are stored.\r\n\r\n"}},
    {HelpKey::HelpPanel,
     {"Quick Help", "Shows help for the item the mouse is over.\r\n\r\n"
                    "Can be turned on or off from \"Options\""}},
};

// Body of every filled slot's help, whatever the column; only the title changes between columns.
constexpr char kClipText[] = "CLICK = Paste\r\nRIGHT CLICK = Name/Color/Edit\r\nDRAG = Move/Delete/External Edit\r\n"
                             "RIGHT DRAG = Copy";
// Empty-slot help for the palette and group columns in two-groups mode, reached through their
// emptyTwoGroups pointers.
constexpr HelpText kGroupArea{"Library Group Area", "Drag clips from clipboard or other group area to store them "
                                                    "here.\r\n\r\nRight Click to create text clip."};

// Slot labels: a filled slot shows its title with the clip text, an empty one explains the
// column. Where the palette column shows a second group, the two-groups fields take over; a
// null one means "as without".
struct SlotHelp {
    HelpKey key;
    // Matched by findColumn, which lets slotHelpKey go from a column to its key.
    ColumnKind column;
    const char* filledTitle;
    const char* filledTitleTwoGroups;
    HelpText empty;
    const HelpText* emptyTwoGroups;
};

// Example: with twoGroupsMode on, an empty PaletteSlot shows kGroupArea's "Library Group Area",
// while an empty Palette4Slot keeps "Palette Area" because its emptyTwoGroups is null.
constexpr SlotHelp kSlotHelp[] = {
    {HelpKey::ClipboardSlot, ColumnKind::Clipboard, "Clipboard Clip", nullptr,
     {"Clipboard Area", "Clips appear here whenever you cut or copy.\r\n\r\n"
                        "When the clipboard is full (30 clips), the next clip causes the clipboard to scroll with "
                        "the new clip being added at the end and the first clip being discarded."},
     nullptr},
    {HelpKey::PaletteSlot, ColumnKind::Palette, "Palette Clip", "Library Group Clip",
     {"Palette Area", "Drag Clips from clipboard or group area to store them here.\r\n\r\n"
                      "Right Click to create text clip."},
     &kGroupArea},
    {HelpKey::GroupSlot, ColumnKind::Group, "Library Group Clip", nullptr,
     {"Library Group Area", "Drag clips from clipboard or palette area to store them here.\r\n\r\n"
                            "Right Click to create text clip."},
     &kGroupArea},
    {HelpKey::Palette4Slot, ColumnKind::Palette4, "Palette Clip", nullptr,
     {"Palette Area", "Drag Clips from group or other palette area to store them here.\r\n\r\n"
                      "Right Click to create text clip."},
     nullptr},
};

// Column headers differ in their right-click line only.
struct HeaderHelp {
    HelpKey key;
    ColumnKind column;
    const char* rightClick;
    const char* rightClickTwoGroups; // null: as without
};

// Only the palette header changes in two-groups mode: its right click switches group instead of
// palette.
constexpr HeaderHelp kHeaderHelp[] = {
    {HelpKey::ClipboardHeader, ColumnKind::Clipboard, "RIGHT CLICK = Show palette 4.", nullptr},
    {HelpKey::PaletteHeader, ColumnKind::Palette, "RIGHT CLICK = Switch palette.", "RIGHT CLICK = Switch group."},
    {HelpKey::GroupHeader, ColumnKind::Group, "RIGHT CLICK = Switch group.", nullptr},
    {HelpKey::Palette4Header, ColumnKind::Palette4, "RIGHT CLICK = Show clipboard.", nullptr},
};

// Main menu buttons by index; indexes in no range have no help.
struct MenuHelp {
    // Both bounds are inclusive; an index lying in two ranges would get the earlier range's help,
    // since menuHelp stops at the first match.
    qint16 first;
    qint16 last;
    HelpText help;
};

// Index 3 lies in 1..4 and shows "Favourite Programs"; 9, 10, anything past 11 and negative
// indexes fall in no range, so they get no help and the panel keeps its text.
constexpr MenuHelp kMenuHelp[] = {
    {0, 0, {"Main Control Panel", "User Options."}},
    {1, 4,
     {"Favourite Programs", "Click to start program.\r\nDrag clip here to edit in program.\r\n\r\n"
                            "You can set up which programs these buttons start from the Options window."}},
    {5, 5,
     {"Text Search", "Finds text in clip names and the first 1000 characters of text clips.\r\n\r\n"
                     "Shortcut key = Space Bar"}},
    {6, 6,
     {"Upgrades are free.", "Shows the version that you are using plus a link to the free upgrades web page."}},
    {7, 7,
     {"Palette Toggle", "There are three palettes. You can switch palettes by clicking here or by right clicking "
                        "on the palette column header.\r\n\r\nShortcut key = Shift"}},
    {8, 8,
     {"More Help !", "Frequently asked questions...\r\nGetting started tour...\r\nMain help files...\r\n"
                     "User Forum and email support..."}},
    {11, 11,
     {"Display Mode", "Replaces palette area with a second group.\r\n\r\n"
                      "Allows you to move clips between groups.\r\nAllows you to move groups between libraries."}},
};

// Table strings are Latin-1 literals and are decoded as such.
QuickHelpText fromText(const HelpText& h)
{
    return {QString::fromLatin1(h.title), QString::fromLatin1(h.text)};
}

// Linear scan for the first entry with the key, null when none has it; constexpr so that
// everyKeyInOneTable can run it at compile time.
template <typename Entry, size_t N>
constexpr const Entry* findKey(const Entry (&table)[N], HelpKey key)
{
    for (const Entry& e : table)
        if (e.key == key)
            return &e;
    return nullptr;
}

// Every key has its help in exactly one table, so a control added to the keys without a text
// fails to build instead of showing nothing.
constexpr bool everyKeyInOneTable()
{
    // Walks every value from 0 through GroupControls, which the enum keeps last for this count.
    for (int k = 0; k < kHelpKeys; ++k) {
        const HelpKey key = HelpKey(k);
        // MainMenu has no entry keyed by it; the menu ranges stand in for it as a fourth table.
        const int tables = (findKey(kFixedHelp, key) ? 1 : 0) + (findKey(kSlotHelp, key) ? 1 : 0)
            + (findKey(kHeaderHelp, key) ? 1 : 0) + (key == HelpKey::MainMenu ? 1 : 0);
        // Zero means a key with no help, more than one a key listed twice; e.g. adding
        // NameLibraryButton2 to kSlotHelp as well would make its count 2.
        if (tables != 1)
            return false;
    }
    return true;
}
static_assert(everyKeyInOneTable(), "a quick-help key without help, or with help in two tables");

// Run-time lookup by column, returning the first match; null for a kind no table lists, such as
// ColumnKind::None.
template <typename Entry, size_t N>
const Entry* findColumn(const Entry (&table)[N], ColumnKind column)
{
    for (const Entry& e : table)
        if (e.column == column)
            return &e;
    return nullptr;
}

std::optional<QuickHelpText> slotHelp(const EditView& view, const SlotHelp& entry, qint16 index)
{
    // An index outside the column gives none before view.slot is reached, and the panel then keeps
    // its text.
    if (index < 0 || index >= kSlotsPerColumn)
        return std::nullopt;
    const bool twoGroups = view.twoGroupsMode;
    // A non-empty caption marks a filled slot; e.g. a filled PaletteSlot is titled "Library Group
    // Clip" in two-groups mode and "Palette Clip" otherwise.
    if (!view.slot(entry.column, index).caption.isEmpty())
        return QuickHelpText{QString::fromLatin1(twoGroups && entry.filledTitleTwoGroups ? entry.filledTitleTwoGroups
                                                                                          : entry.filledTitle),
                             QString::fromLatin1(kClipText)};
    // For an empty slot, the two-groups text applies only when the entry has one.
    return fromText(twoGroups && entry.emptyTwoGroups ? *entry.emptyTwoGroups : entry.empty);
}

QuickHelpText headerHelp(const EditView& view, const HeaderHelp& entry)
{
    // The header text is built around this one line; GroupHeader, for instance, gives "CLICK =
    // Float column.", "RIGHT CLICK = Switch group.", then the two drag lines, each ended by CRLF
    // except the last.
    const char* rightClick =
        view.twoGroupsMode && entry.rightClickTwoGroups ? entry.rightClickTwoGroups : entry.rightClick;
    return {QStringLiteral("Column Header"), QStringLiteral("CLICK = Float column.\r\n") + QLatin1String(rightClick)
                                                 + QStringLiteral("\r\nDRAG = Move/Delete/Paste all.\r\n"
                                                                  "RIGHT DRAG = Copy all")};
}

std::optional<QuickHelpText> menuHelp(qint16 index)
{
    // Ranges are checked in table order, so the first range holding the index decides.
    for (const MenuHelp& m : kMenuHelp)
        if (index >= m.first && index <= m.last)
            return fromText(m.help);
    return std::nullopt;
}

} // namespace

// Since each key sits in one table, the order of these checks only chooses which builder runs.
// Fixed and header help always yield a text; none comes from a slot or menu index without help, or
// from a value outside the enum's keys.
std::optional<QuickHelpText> quickHelpFor(const EditView& view, HelpKey key, qint16 index)
{
    if (const FixedHelp* fixed = findKey(kFixedHelp, key))
        return fromText(fixed->help);
    if (const SlotHelp* slot = findKey(kSlotHelp, key))
        return slotHelp(view, *slot, index);
    if (const HeaderHelp* header = findKey(kHeaderHelp, key))
        return headerHelp(view, *header);
    if (key == HelpKey::MainMenu)
        return menuHelp(index);
    return std::nullopt;
}

std::optional<HelpKey> slotHelpKey(ColumnKind column)
{
    const SlotHelp* entry = findColumn(kSlotHelp, column);
    // None when no slot entry lists the column.
    return entry ? std::optional(entry->key) : std::nullopt;
}

std::optional<HelpKey> headerHelpKey(ColumnKind column)
{
    const HeaderHelp* entry = findColumn(kHeaderHelp, column);
    return entry ? std::optional(entry->key) : std::nullopt;
}

QuickHelpView panelQuickHelp()
{
    // HelpPanel's entry is in kFixedHelp; were it moved to another table this pointer would be
    // null.
    const FixedHelp* panel = findKey(kFixedHelp, HelpKey::HelpPanel);
    // With lastKey empty, whatever control the pointer reaches first shows its help.
    return {QLatin1String(panel->help.title), QLatin1String(panel->help.text), std::nullopt, 0};
}

} // namespace tc
