#include "platform/win32/FormatNames.h"

#include <windows.h>

namespace tc {

namespace {

// The longest name the system keeps for a registered format.
constexpr int kMaxNameChars = 256;

} // namespace

QByteArray registeredFormatName(FormatId format)
{
    if (format < kFirstRegisteredFormat)
        return {};
    char name[kMaxNameChars + 1] = {};
    const int length = GetClipboardFormatNameA(format, name, sizeof name);
    return length > 0 ? QByteArray(name, length) : QByteArray();
}

FormatId registerFormatName(const QByteArray& name)
{
    // The system reads the name to its first NUL: a name holding one would be another name.
    if (name.isEmpty() || name.contains('\0'))
        return 0;
    return RegisterClipboardFormatA(name.constData());
}

} // namespace tc
