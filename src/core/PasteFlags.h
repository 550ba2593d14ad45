#pragma once
#include <QtGlobal>

namespace tc {

// How the next restore behaves; one set per App.
struct PasteFlags {
    bool pasteNow = false;       // type the paste keystroke after restoring
    bool forcePasteKeys = false; // one-shot: type it even without pasteNow
    bool plainTextPaste = false; // restore only the text formats
    bool busy = false;           // a restore is running; another request is ignored
    // Alt+clicks wait for the Alt key's release; only the last of them pastes.
    bool altWait = false;
    qint16 altWaitCount = 0;
    qint16 altWaitLatest = 0;
};

} // namespace tc
