#include "actions/ProgramForType.h"

#include "platform/Shell.h"

#include <QMimeDatabase>

namespace tc {

std::optional<QString> findProgramForType(Shell& shell, const QString& extension)
{
    const QString type = extension.trimmed();
    if (type.isEmpty())
        return std::nullopt;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + type, QMimeDatabase::MatchExtension);
    // The default type means "unknown": any program it names is no association of the type.
    if (!mime.isValid() || mime.isDefault())
        return std::nullopt;
    return shell.programForMimeType(mime.name());
}

} // namespace tc
