#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tc {

struct App;

// The names accepted by --list.
inline const QStringList kListableColumns = {"clipboard", "palette1", "palette2", "palette3", "palette4", "group"};

// One line per slot, "slot<TAB>caption<TAB>0x00BBGGRR", of a column as the window shows it
// after the store has been loaded: every clipboard slot up to the last clip, the other
// columns' named slots. Nothing when the column name is unknown.
std::optional<QStringList> listColumn(App& app, const QString& column);

} // namespace tc
