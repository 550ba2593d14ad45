#pragma once
#include <QRect>

namespace tc {

// The main window's design, in twips.
namespace layout {

constexpr int kWindowWidth = 11940;
constexpr int kWindowHeight = 8148;

constexpr int kColumnWidth = 2712;
constexpr int kColumnHeight = 8100;
constexpr int kClipboardColumnLeft = 0;
constexpr int kPaletteColumnLeft = 2736;
constexpr int kGroupColumnLeft = 5472;

constexpr QRect kHeader{36, 36, 2568, 336};
constexpr int kShortHeaderHeight = 324; // palette and group headers
constexpr int kSlotLeft = 36;
constexpr int kSlotTop = 432;
constexpr int kSlotPitch = 252;
constexpr int kSlotWidth = 2568;
constexpr int kSlotHeight = 240;
// At 15 twips per pixel the slots of the clipboard, palette and group columns are taller.
constexpr int kSlotGrowthAtNormalFonts = 10;

constexpr QRect kHelpPanel{8256, 30, 3650, 1560};
constexpr QRect kPreviewPanel{8256, 1656, 3648, 3684};
constexpr QRect kBrowsingPanel{8256, 5400, 3648, 2688};

struct MenuButton {
    int index;
    QRect rect; // inside the control panel
};
constexpr MenuButton kMainMenu[] = {
    {5, {60, 60, 1704, 730}},    {8, {1900, 60, 1656, 336}},   {6, {1900, 448, 1656, 336}},
    {0, {60, 836, 1704, 336}},   {1, {60, 1224, 1700, 792}},   {2, {1900, 1224, 1700, 792}},
    {3, {60, 2068, 1700, 792}},  {4, {1900, 2068, 1700, 792}}, {11, {60, 2912, 1704, 336}},
    {7, {1900, 2912, 1656, 336}},
};
constexpr QRect kCaptureButton{60, 3300, 3492, 300};

// On the clipboard and palette 4 headers: the indirect-paste and capture-off faces.
constexpr QRect kFrownFace{90, 60, 240, 240};
constexpr QRect kRedFrownFace{360, 60, 240, 240};
// The paste / form-fill switch, above the first column's header.
constexpr QRect kPasteModeButtons[2] = {{2070, 66, 240, 276}, {2340, 66, 240, 276}};

// Slot i of a column, relative to the column.
constexpr QRect slotRect(int i, int extraHeight)
{
    return {kSlotLeft, kSlotTop + kSlotPitch * i, kSlotWidth, kSlotHeight + extraHeight};
}

} // namespace layout
} // namespace tc
