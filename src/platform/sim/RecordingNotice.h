#pragma once
#include "platform/UserNotice.h"

#include <QStringList>

namespace tc {

// Keeps every message instead of showing it.
class RecordingNotice final : public UserNotice {
public:
    struct Shown {
        QString title;
        QString text;
    };
    void message(const QString& title, const QString& text) override { shown.append({title, text}); }
    QList<Shown> shown;
};

} // namespace tc
