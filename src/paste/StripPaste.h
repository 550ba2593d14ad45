#pragma once

namespace tc {

struct App;

// The "Strip" button: pastes the pointed clip as a left click on its slot would, but only
// its plain text, without formatting or pictures. Returns true when the main window should
// minimize now that the paste is done. Without a pointed clip nothing happens.
bool pastePointedClipAsPlainText(App& app);

} // namespace tc
