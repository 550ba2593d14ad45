#pragma once
#include "platform/Shell.h"

namespace tc {

class Win32Shell final : public Shell {
public:
    // The sound Windows plays with an information message.
    void playAsteriskSound() override;
    // The executable Windows opens the type with (AssocQueryStringW): URL schemes
    // ("x-scheme-handler/mailto") by their protocol, folders ("inode/directory") by the
    // Folder class, other types by their extension, as the registry's MIME database names it
    // or else the type's usual one.
    std::optional<QString> programForMimeType(const QString& mimeType) override;
    // CreateProcessW, with the arguments quoted as the program's C runtime splits them back.
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
};

// The association classes AssocQueryStringW is asked for a MIME type, in order: the URL
// scheme, the Folder class, or the extensions (with their dot) the registry's MIME database
// names (`registryExtension`, possibly empty) followed by those the type usually has.
[[nodiscard]] QStringList associationClasses(const QString& mimeType, const QString& registryExtension);

} // namespace tc
