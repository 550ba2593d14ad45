#pragma once
#include "platform/Clipboard.h"

#include <QByteArray>

namespace tc {

// Format names in the bytes the clip store keeps them in: the system's ANSI code page, as the
// clipboard's own ANSI calls give and take them, so that a name goes to disk and back unchanged.

// The name of a registered format (0xC000 and above); empty for a predefined one or an id the
// system does not know.
QByteArray registeredFormatName(FormatId format);
// The system's id of a named format, registering it the first time; 0 for an empty name or
// when the system refuses it.
FormatId registerFormatName(const QByteArray& name);

} // namespace tc
