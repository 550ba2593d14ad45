#pragma once
#include <QtGlobal>

namespace tc {

// The main window's controls that have quick help. Arrays of controls (slots, pasting keys,
// menu buttons) add the element's index.
enum class HelpKey : quint8 {
    ClipboardSlot,
    PaletteSlot,
    GroupSlot,
    Palette4Slot,
    ClipboardHeader,
    PaletteHeader,
    GroupHeader,
    Palette4Header,
    ClipboardLetter,
    PaletteLetter,
    GroupLetter,
    MainMenu,
    WebButton,
    EmailButton,
    RunButton,
    OpenButton,
    StripButton,
    DialButton,
    CaptureButton,
    CaptureOffFace,
    IndirectPasteFace,
    PasteModeButtons,
    HelpPanel,
    GroupName,
    LibraryName,
    DataFolder,
    NameGroupButton,
    NameLibraryButton,
    NameLibraryButton2, // no control sends it; its help is the one of NameLibraryButton
    DeleteLibraryButton,
    EmptyGroupButton,
    BrowseButtons,
    BrowseSpeed,
    ControlColumnButtons,
    GroupControls, // keep last: it counts the keys
};

constexpr int kHelpKeys = int(HelpKey::GroupControls) + 1;

} // namespace tc
