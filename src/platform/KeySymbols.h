#pragma once
#include "platform/KeyStroke.h"

#include <cstdint>

namespace tc {

// The keysym (the X11 and xkb name of what a key gives) of the stroke at `i`, or 0 when no
// key can type it (a control character, a lone half of a surrogate pair). A character
// outside the Basic Multilingual Plane comes as two strokes, and `i` then moves onto the
// second.
[[nodiscard]] std::uint32_t keysymAt(const KeyStrokes& keys, qsizetype& i);

} // namespace tc
