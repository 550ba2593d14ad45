#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tc {

// The names accepted by --list.
inline const QStringList kListableColumns = {"clipboard", "palette1", "palette2", "palette3", "palette4", "group"};

// One line per slot, "slot<TAB>caption<TAB>0x00BBGGRR", of a column of the store in
// `appFolder` as the window would show it after a start: every clipboard slot up to the last
// clip, the other columns' named slots. Reads only: nothing in the store is created or
// changed. Nothing when the column name is unknown.
std::optional<QStringList> listColumn(const QString& appFolder, const QString& column);

// What the user is to be told with a listing when the settings' data folder cannot be used
// and the listing reads the fallback instead, as the window does; empty when it can.
QString listingFolderNote(const QString& appFolder);

} // namespace tc
