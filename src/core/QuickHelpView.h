#pragma once
#include "core/HelpKey.h"

#include <QString>
#include <optional>

namespace tc {

// The quick-help panel: the title and text it shows, and the control they were last asked
// for, so that moving within one control redraws nothing.
struct QuickHelpView {
    QString title;
    QString text;
    std::optional<HelpKey> lastKey; // none: the next control shows its help afresh
    qint16 lastIndex = 0;

    bool operator==(const QuickHelpView&) const = default;
};

} // namespace tc
