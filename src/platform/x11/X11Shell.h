#pragma once
#include "platform/Shell.h"

#include <sys/types.h>

namespace tc {

class X11Shell final : public Shell {
public:
    // `programUmask`: the file mode mask the programs we start get, the user's own, not the
    // private one this program keeps its store with.
    explicit X11Shell(mode_t programUmask) : programUmask_(programUmask) {}
    // The X server's bell: the one sound every X desktop has.
    void playAsteriskSound() override;
    // Asks the freedesktop tools (xdg-mime) for the default application of the type, and
    // reads the program from its .desktop file.
    std::optional<QString> programForMimeType(const QString& mimeType) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;

private:
    mode_t programUmask_;
};

} // namespace tc
