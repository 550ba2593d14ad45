#pragma once
#include "platform/UserNotice.h"

#include <QList>

namespace tc {

// What a capture's worker would tell the user, held until the window's thread tells it: only
// that thread may show a message.
class HeldNotices final : public UserNotice {
public:
    void message(const QString& title, const QString& text) override { held_.append({true, title, text}); }
    void warn(const QString& title, const QString& text) override { held_.append({false, title, text}); }

    void tell(UserNotice& notice) const
    {
        for (const Held& held : held_) {
            if (held.modal)
                notice.message(held.title, held.text);
            else
                notice.warn(held.title, held.text);
        }
    }

private:
    struct Held {
        bool modal;
        QString title;
        QString text;
    };
    QList<Held> held_;
};

} // namespace tc
