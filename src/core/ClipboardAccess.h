#pragma once
#include <QByteArray>

namespace tc {

class Clipboard;
struct ClipFormats;

inline constexpr char kPrivateFormatName[] = "TamberClipData";
inline constexpr char kHtmlFormatName[] = "HTML Format";
inline const QByteArray kMarkerData = QByteArrayLiteral("ok");

// Opens the clipboard, letting other window events run between tries while another program
// holds it. Gives up after about a second, so that a clipboard held open for ever cannot
// hang the program; false then.
bool openClipboardRetry(Clipboard& clipboard);
// Registers the marker format and "HTML Format" for this run.
void registerPrivateFormats(Clipboard& clipboard, ClipFormats& formats);
// Marks the clipboard's content as seen, without taking it from its owner.
void markClipboard(Clipboard& clipboard, const ClipFormats& formats);

} // namespace tc
