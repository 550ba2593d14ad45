#pragma once

namespace tc {

// The desktop's services beyond windows and the clipboard.
class Shell {
public:
    virtual ~Shell() = default;
    // The short notification sound that goes with a notice.
    virtual void playAsteriskSound() = 0;
};

} // namespace tc
