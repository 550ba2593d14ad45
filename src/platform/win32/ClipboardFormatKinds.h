#pragma once
#include "platform/Clipboard.h"

namespace tc {

// True for a format whose clipboard data is a global memory block, which the store keeps byte
// for byte. The others are handles to objects of the system (a bitmap, a palette, a metafile,
// a block that holds a metafile handle, what the owner draws itself, the private and GDI object
// ranges): their bytes mean nothing in another session, so they are neither stored nor
// restored. A picture still comes through as CF_DIB, which the system makes from a bitmap.
bool isMemoryBlockFormat(FormatId format);

} // namespace tc
