#pragma once
#include "core/ColumnKind.h"
#include "core/EditState.h"
#include "store/SelectionFiles.h"
#include "store/StorePaths.h"
#include "store/StoreTidy.h"

#include <QString>

namespace tc {

// What one group view shows: the right-hand group column (Which::Right), or the centre
// column while it shows a second group (Which::Centre). The App holds one of each, indexed
// by Which, so that code for either view is written once and takes the side.
struct GroupView {
    qint16 library = 0;  // 0..99; the settings file keeps it between runs
    QString folder;      // that library's folder in the DataFolder
    qint16 group = 0;    // 0..99, as the folder's group selection file keeps it
    LabelView libName;   // the library's name label
    LabelView groupName; // the group's name label

    // Shows library `number`, in the DataFolder `dataFolder`. Every use of a library folder
    // starts here, so its folder is tidied here before anything in it is read or shown.
    void setLibrary(const QString& dataFolder, int number, LibraryUpkeep& upkeep)
    {
        library = qint16(number);
        folder = libraryFolderOf(dataFolder, number);
        upkeep.tidy(folder);
    }
    [[nodiscard]] ClipPaths clipPaths(int slot) const { return groupClipPaths(folder, group, slot); }
    [[nodiscard]] bool showsSameGroupAs(const GroupView& other) const
    {
        return library == other.library && group == other.group;
    }
};

inline constexpr Which kBothSides[] = {Which::Right, Which::Centre};

[[nodiscard]] constexpr Which otherSide(Which side)
{
    return side == Which::Right ? Which::Centre : Which::Right;
}

// The column that shows a group view's clips.
[[nodiscard]] constexpr ColumnKind groupViewColumn(Which side)
{
    return side == Which::Right ? ColumnKind::Group : ColumnKind::Palette;
}

// The group view the browsing panel acts on.
[[nodiscard]] inline Which controlledSide(const EditState& edit)
{
    return edit.controlColumn == 1 ? Which::Centre : Which::Right;
}

} // namespace tc
