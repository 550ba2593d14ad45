#pragma once

namespace tc {

// One entry of a quick-help table: the title and the text a help panel shows for a control.
// Tables hold them as constants, so a panel can tell by address that it shows one already.
struct HelpText {
    const char* title;
    const char* text;
};

} // namespace tc
