#include "startup/ColumnListing.h"

#include "mainwindow/ColumnLoading.h"
#include "startup/App.h"

namespace tc {
namespace {

QString slotLine(int slot, const SlotView& view)
{
    const QString colour = QString::number(view.back, 16).toUpper().rightJustified(8, '0');
    return QStringLiteral("%1\t%2\t0x%3").arg(slot).arg(view.caption, colour);
}

QStringList namedSlots(const ColumnView& column)
{
    QStringList lines;
    for (int n = 0; n < kSlotsPerColumn; ++n) {
        if (!column.slotViews[size_t(n)].caption.isEmpty())
            lines << slotLine(n, column.slotViews[size_t(n)]);
    }
    return lines;
}

} // namespace

std::optional<QStringList> listColumn(App& app, const QString& column)
{
    const qsizetype index = kListableColumns.indexOf(column);
    if (index < 0)
        return std::nullopt;
    loadAllColumns(app);
    if (column == QLatin1String("clipboard")) {
        QStringList lines;
        for (int n = 0; n <= app.lastClipSlot; ++n)
            lines << slotLine(n, app.edit.slot(ColumnKind::Clipboard, n));
        return lines;
    }
    if (column == QLatin1String("group"))
        return namedSlots(app.edit.column(ColumnKind::Group));
    ColumnView palette;
    fillPaletteSlots(app, palette, column == QLatin1String("palette4") ? kPalette4 : int(index) - 1);
    return namedSlots(palette);
}

} // namespace tc
