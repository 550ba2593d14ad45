#pragma once
#include "platform/Shell.h"

#include <QList>
#include <QMap>
#include <functional>

namespace tc {

// A desktop whose associations a test sets and which records the programs started.
class SimShell final : public Shell {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
        bool operator==(const Start&) const = default;
    };

    void playAsteriskSound() override { ++asteriskSounds; }
    std::optional<QString> programForMimeType(const QString& mimeType) override
    {
        const auto found = handlers.constFind(mimeType);
        return found == handlers.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        if (!startsSucceed)
            return false;
        starts.append({program, arguments, workingFolder});
        if (onStart)
            onStart(starts.last());
        return true;
    }

    int asteriskSounds = 0;
    QMap<QString, QString> handlers; // MIME type -> program
    bool startsSucceed = true;
    QList<Start> starts;
    std::function<void(const Start&)> onStart; // e.g. the started program opens its window
};

} // namespace tc
