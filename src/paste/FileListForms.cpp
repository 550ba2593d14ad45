#include "paste/FileListForms.h"

#include "platform/FileDropBlock.h"

#include <QList>

namespace tc {
namespace {

// Lower-cased.
const QList<QByteArray> kFileListNames = {
    "filename",
    "filenamew",
    "x-special/gnome-copied-files",
    "x-special/mate-copied-files",
    "application/x-kde-cutselection",
    "application/x-kde-urilist",
    "application/x-kde4-urilist",
};

} // namespace

bool isFileListForm(const FormatRecord& record)
{
    if (record.name.isEmpty())
        return record.id == kFormatHdrop;
    const QByteArray name = record.name.toLower();
    // A list of web addresses is a link, not files.
    if (name == "text/uri-list")
        return !localPathsFromUriList(record.data).isEmpty();
    return kFileListNames.contains(name);
}

} // namespace tc
