#pragma once
#include "platform/UserNotice.h"

namespace tc {

// Shows messages as modal message boxes with an OK button.
class MessageBoxNotice final : public UserNotice {
public:
    void message(const QString& title, const QString& text) override;
};

} // namespace tc
