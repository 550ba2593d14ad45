#pragma once

namespace tc {

class Clipboard;

// True when the owner of the clipboard's content asks clipboard tools not to keep it
// (a password manager's copy). Such content is never written to disk. The clipboard is open.
bool isSecretContent(Clipboard& clipboard);

} // namespace tc
