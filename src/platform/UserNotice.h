#pragma once
#include <QString>

namespace tc {

// Message boxes with an OK button. Behaviour code reports through this so that tests can
// read what the user would have been told, and no test waits for a person.
class UserNotice {
public:
    virtual ~UserNotice() = default;
    // A modal message: the program waits until the user has read it.
    virtual void message(const QString& title, const QString& text) = 0;
    // A message that neither waits nor takes the focus, for trouble found while the user works
    // in another program (a capture or a save that failed): the work there goes on.
    virtual void warn(const QString& title, const QString& text) = 0;
};

} // namespace tc
