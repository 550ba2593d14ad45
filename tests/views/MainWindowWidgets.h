#pragma once
#include "views/mainwindow/EditWindow.h"

#include <QLabel>
#include <stdexcept>

namespace tc::test {

// A widget of a window by its object name, as an automation tool finds it; a name that no
// widget carries fails the test.
template <typename Widget>
Widget* child(const QObject& parent, const QString& name)
{
    auto* found = parent.findChild<Widget*>(name);
    if (!found)
        throw std::runtime_error("no widget named " + name.toStdString());
    return found;
}

// The parts of a column of the main window, by their names within the column.
inline QLabel* slotLabel(const EditWindow& window, ColumnKind kind, int slot)
{
    return child<QLabel>(*window.columnFrame(kind), QStringLiteral("Slot_%1").arg(slot));
}
inline QLabel* headerLabel(const EditWindow& window, ColumnKind kind)
{
    return child<QLabel>(*window.columnFrame(kind), QStringLiteral("Header"));
}
inline QLabel* letterMask(const EditWindow& window, ColumnKind kind, int slot)
{
    return child<QLabel>(*window.columnFrame(kind), QStringLiteral("Letter_%1").arg(slot));
}

} // namespace tc::test
