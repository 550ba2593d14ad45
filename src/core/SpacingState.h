#pragma once
#include <QByteArray>

namespace tc {

// The keys a bulk paste types after each clip, kept in Bulk.dat in the AppFolder.
struct SpacingState {
    QByteArray keys = "\r\r";               // in the keystroke notation; CR types Enter
    QByteArray display = "ENTER ENTER";     // the same keys as the user reads them
    qint16 strip = 0;                       // 1: paste only the plain text of each clip
};

} // namespace tc
