#pragma once
#include "platform/UserNotice.h"

namespace tc {

// Shows messages as message boxes with an OK button: modal ones, and warnings that stay up
// beside the user's work without taking the focus.
class MessageBoxNotice final : public UserNotice {
public:
    void message(const QString& title, const QString& text) override;
    void warn(const QString& title, const QString& text) override;
};

} // namespace tc
