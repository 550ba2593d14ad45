#pragma once
#include "platform/Clipboard.h"

#include <QString>

namespace tc {

// The formats and targets that the X11 clipboard maps onto each other.

inline constexpr FormatId kTextFormat = 1;   // CF_TEXT
inline constexpr FormatId kDibFormat = 8;    // CF_DIB
inline constexpr FormatId kHdropFormat = 15; // CF_HDROP

inline constexpr char kMarkerFormat[] = "TamberClipData";
inline constexpr char kFileNameFormat[] = "FileName";
inline constexpr char kHtmlFormat[] = "HTML Format";

inline const QString kTextTarget = QStringLiteral("text/plain");
inline const QString kUriListTarget = QStringLiteral("text/uri-list");
inline const QString kHtmlTarget = QStringLiteral("text/html");

} // namespace tc
