#pragma once
#include "platform/UserNotice.h"

#include <QStringList>

namespace tc {

// Keeps every message instead of showing it; modal messages and warnings apart.
class RecordingNotice final : public UserNotice {
public:
    struct Shown {
        QString title;
        QString text;
    };
    void message(const QString& title, const QString& text) override { shown.append({title, text}); }
    void warn(const QString& title, const QString& text) override { warned.append({title, text}); }
    QList<Shown> shown;
    QList<Shown> warned;
};

} // namespace tc
