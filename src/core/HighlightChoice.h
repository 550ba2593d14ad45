#pragma once
#include "store/Colour.h"

#include <QString>

namespace tc {

// What the highlights dialog edits: a library's or group's name and how it is shown.
struct HighlightChoice {
    QString name;
    bool bold = false;
    bool italic = false;
    Colour colour = kWhite;
};

constexpr int kHighlightNameLength = 30; // characters the name box accepts

} // namespace tc
