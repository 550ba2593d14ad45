#pragma once
#include <QString>

namespace tc {

struct App;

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

// Puts the clip of `clipFile` back on the clipboard with every stored format, marks it as
// seen, brings the paste target to the front and, as the flags and the paste mode say,
// types the paste keystroke into it. Callers keep the capture tick stopped around it.
void restoreAndPaste(App& app, const QString& clipFile);

} // namespace tc
