#pragma once
#include "platform/Shell.h"

namespace tc {

class X11Shell final : public Shell {
public:
    // The X server's bell: the one sound every X desktop has.
    void playAsteriskSound() override;
    // Asks the freedesktop tools (xdg-mime) for the default application of the type, and
    // reads the program from its .desktop file.
    std::optional<QString> programForMimeType(const QString& mimeType) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
};

} // namespace tc
