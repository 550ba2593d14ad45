#include "columns/HoverPreview.h"

#include "columns/ActionButtonChoice.h"
#include "columns/SlotFiles.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/QuickHelp.h"
#include "core/QuickHelpTable.h"
#include "platform/WindowSystem.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace tc {
namespace {

const QString kCorruptThumb = QStringLiteral("The clip description file is missing or corrupt");

// The formats thumbnails are written in, and those of other installations' stores. Formats
// made of text (XPM, the plain PBM family) are left out: a clip's text may look like one.
bool isPictureFormat(const QByteArray& format)
{
    return format == "jpeg" || format == "bmp" || format == "png" || format == "gif";
}

// A companion file as far as the preview can use it: whole when it may hold a thumbnail
// picture; otherwise only as much text as a preview can have, and the trailer.
struct ThumbRead {
    QByteArray bytes;
    bool mayBePicture = false;
};

ThumbRead readThumbFile(const QString& path)
{
    QFile file;
    if (!openStoreFileForReading(file, path))
        return {};
    const qint64 size = file.size();
    if (size <= kMaxThumbPictureFileSize)
        return {file.read(size), true};
    QByteArray bytes = file.read(kMaxThumbTextSize);
    if (!file.seek(size - kTrailerSize))
        return {};
    bytes += file.read(kTrailerSize);
    return {bytes, false};
}

bool isValidSlot(ColumnKind column, int slot)
{
    return column >= ColumnKind::Clipboard && column <= ColumnKind::Palette4 && slot >= 0
           && slot < kSlotsPerColumn;
}

// A picture bigger than the panel is kept only as large as the panel can show it: a big
// captured picture would otherwise stay in memory at full size for as long as it is shown.
QImage shrunkToPanel(const App& app, const QImage& picture)
{
    const QSize panel(layout::kPreviewPanel.width() / app.platform.windows->twipsPerPixelX(),
                      layout::kPreviewPanel.height() / app.platform.windows->twipsPerPixelY());
    if (picture.width() <= panel.width() && picture.height() <= panel.height())
        return picture;
    return picture.scaled(panel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The picture panel shows `picture`, or hides for a null one; the text label is emptied.
void setPicture(App& app, const QImage& picture)
{
    PreviewView& preview = app.edit.preview;
    preview.picture = shrunkToPanel(app, picture);
    preview.pictureShown = !picture.isNull();
    preview.text.clear();
    preview.textIsWebAddress = false;
}

void showText(App& app, ColumnKind column, int slot, const QByteArray& thumbFile)
{
    PreviewView& preview = app.edit.preview;
    preview.text = thumbFile.size() <= kTrailerSize
                       ? kCorruptThumb
                       : QString::fromLocal8Bit(thumbFile.left(std::min(thumbFile.size() - kTrailerSize, kMaxThumbTextSize)));
    preview.button = chooseActionButton(preview.text, column, app.settings.stripButtonsHidden == 1);
    preview.buttonRect = actionButtonRect(column, slot);
    preview.textIsWebAddress = preview.button == ActionButton::GoTo;
    if (preview.textIsWebAddress)
        preview.webAddress = preview.text;
}

} // namespace

std::optional<QImage> thumbPicture(const QByteArray& thumbFile)
{
    QBuffer buffer;
    buffer.setData(thumbFile);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!isPictureFormat(reader.format()))
        return std::nullopt;
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

void pointerOverSlot(App& app, ColumnKind column, int slot)
{
    if (!isValidSlot(column, slot))
        return;
    if (const std::optional<HelpKey> key = slotHelpKey(column))
        showQuickHelp(app.edit, app.settings, *key, qint16(slot));
    if (app.columns.slotRef.kind == column && app.columns.slotRef.slot == slot)
        return;
    hideActionButtons(app.edit);
    if (!isSlotOccupied(app, column, slot)) {
        if (app.columns.slotRef.kind == column && app.columns.slotRef.slot == -1)
            return;
        setPicture(app, QImage());
        clearHighlight(app.edit, app.columns);
        app.columns.slotRef = {column, -1};
        return;
    }
    const ThumbRead thumbFile = readThumbFile(slotClipPaths(app, column, slot).thumbFile);
    const std::optional<QImage> picture = thumbFile.mayBePicture ? thumbPicture(thumbFile.bytes) : std::nullopt;
    setPicture(app, picture.value_or(QImage()));
    if (!picture)
        showText(app, column, slot, thumbFile.bytes);
    highlightSlot(app.edit, app.columns, column, slot);
    app.columns.slotRef = {column, qint16(slot)};
}

void pointerOverHeader(App& app, ColumnKind column)
{
    if (const std::optional<HelpKey> key = headerHelpKey(column))
        showQuickHelp(app.edit, app.settings, *key);
    // A button left standing would act on no clip.
    hideActionButtons(app.edit);
    clearHighlight(app.edit, app.columns);
    app.columns.slotRef.kind = ColumnKind::None;
}

void showCapturedPicture(App& app, const QImage& picture)
{
    forgetPointedClip(app.edit, app.columns);
    setPicture(app, picture);
}

} // namespace tc
