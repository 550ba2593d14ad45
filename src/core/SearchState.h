#pragma once
#include "store/ThumbSearch.h"

#include <QtGlobal>

namespace tc {

// The text search: whether its panel is open, where the next search goes on, and the library
// and group the group column showed when the panel opened, to put back at its end.
struct SearchState {
    bool open = false;
    LibraryPlace resume; // the first slot the next search looks at; library 100: none left
    qint16 savedLibrary = 0;
    qint16 savedGroup = 0;
    // What the window does to the text box, which it clears once done: empty it, select its
    // whole text, give it the keyboard focus.
    bool emptyText = false;
    bool selectText = false;
    bool focusText = false;

    bool operator==(const SearchState&) const = default;
};

} // namespace tc
