#pragma once
#include <QtGlobal>

namespace tc {

// A colour as the store keeps it: 0x00BBGGRR (red + 256 * green + 65536 * blue).
using Colour = quint32;

constexpr Colour rgb(int red, int green, int blue)
{
    return Colour(red) | (Colour(green) << 8) | (Colour(blue) << 16);
}

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

} // namespace tc
