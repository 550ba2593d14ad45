#include "platform/win32/ClipboardFormatKinds.h"

namespace tc {

namespace {

constexpr FormatId kBitmap = 2;
constexpr FormatId kMetafilePicture = 3;
constexpr FormatId kPalette = 9;
constexpr FormatId kEnhancedMetafile = 14;
constexpr FormatId kOwnerDisplay = 0x80;
constexpr FormatId kDisplayBitmap = 0x82;
constexpr FormatId kDisplayMetafilePicture = 0x83;
constexpr FormatId kDisplayEnhancedMetafile = 0x8E;
// Private formats (their handles are the owner's to free) and GDI objects.
constexpr FormatId kFirstPrivate = 0x200;
constexpr FormatId kLastGdiObject = 0x3FF;

} // namespace

bool isMemoryBlockFormat(FormatId format)
{
    switch (format) {
    case kBitmap:
    case kMetafilePicture:
    case kPalette:
    case kEnhancedMetafile:
    case kOwnerDisplay:
    case kDisplayBitmap:
    case kDisplayMetafilePicture:
    case kDisplayEnhancedMetafile:
        return false;
    default:
        return format != 0 && !(format >= kFirstPrivate && format <= kLastGdiObject);
    }
}

} // namespace tc
