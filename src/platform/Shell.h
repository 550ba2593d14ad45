#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tc {

// The desktop's services beyond windows and the clipboard.
class Shell {
public:
    virtual ~Shell() = default;
    // The short notification sound that goes with a notice.
    virtual void playAsteriskSound() = 0;
    // The program the desktop opens content of `mimeType` with: its executable, as a name to
    // look up on the PATH or a full path. URL schemes are MIME types too
    // ("x-scheme-handler/http"). Nothing when the desktop names none.
    virtual std::optional<QString> programForMimeType(const QString& mimeType) = 0;
    // Starts `program` with exactly these arguments, detached, in `workingFolder` (our own
    // current folder when empty); never through a shell. False when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

} // namespace tc
