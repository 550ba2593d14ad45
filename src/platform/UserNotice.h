#pragma once
#include <QString>

namespace tc {

// Message boxes with an OK button. Behaviour code reports through this so that tests can
// read what the user would have been told, and no test waits for a person.
class UserNotice {
public:
    virtual ~UserNotice() = default;
    virtual void message(const QString& title, const QString& text) = 0;
};

} // namespace tc
