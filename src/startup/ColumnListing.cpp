#include "startup/ColumnListing.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"

namespace tc {
namespace {

// A name as one line of a listing: control characters would reach the terminal (escape
// sequences) or split the line, so they are written as escapes, and a backslash is doubled so
// that the escapes stay unambiguous. Every other character is written as it is.
QString escapedName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default:
            // C0, DEL and C1 (a terminal may take U+009B as the start of a control sequence).
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString slotLine(int slot, const SlotView& view)
{
    const QString colour = QString::number(view.back, 16).toUpper().rightJustified(8, '0');
    return QStringLiteral("%1\t%2\t0x%3").arg(slot).arg(escapedName(view.caption), colour);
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
