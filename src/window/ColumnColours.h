#pragma once
#include "store/Colour.h"

namespace tc {

// The colours of the "coloured columns" option, for the start and for the options dialog.
inline constexpr Colour kColouredFrame = rgb(192, 192, 192);
inline constexpr Colour kColouredGroupFrame = rgb(128, 128, 255);
inline constexpr Colour kColouredControls = rgb(255, 255, 128);
inline constexpr Colour kColouredMinimize = rgb(192, 255, 192);
inline constexpr Colour kColouredFirstLetter = rgb(255, 128, 128);

} // namespace tc
