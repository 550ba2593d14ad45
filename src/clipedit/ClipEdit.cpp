#include "clipedit/ClipEdit.h"

#include "columns/ClipNaming.h"
#include "columns/GroupSync.h"
#include "columns/SlotFiles.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/ModalDialogs.h"
#include "platform/UserNotice.h"
#include "store/ByteFields.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace tc {
namespace {

constexpr char kNewSlotName[] = "Untitled";
constexpr int kWhiteButton = 0;

// The companion file as a picture: the JPEG (or, when that conversion failed, the bitmap)
// that capture writes as a thumbnail; the trailer after it is ignored. Only those two formats
// are tried, so that a text body is never taken for some other picture format.
QImage thumbPicture(const QString& thumbPath)
{
    for (const char* format : {"jpeg", "bmp"}) {
        QFile file;
        if (!openStoreFileForReading(file, thumbPath) || file.size() > kMaxThumbPictureFileSize)
            return {};
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        QImage picture = reader.read();
        if (!picture.isNull())
            return picture;
    }
    return {};
}

// The text box shows the stored text up to its first NUL (the text block of a captured clip
// ends with one).
QString clipText(const QString& clipPath)
{
    const ClipTextRead read = readClipTextChecked(clipPath);
    if (read.status == ClipTextStatus::Unreadable)
        return QString::fromLatin1(kUnreadableClipText);
    const qsizetype nul = read.text.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? read.text : read.text.left(nul));
}

int colourButtonOf(qint32 colour)
{
    const auto found = std::find(kHighlightColours.begin(), kHighlightColours.end(), Colour(colour));
    return found == kHighlightColours.end() ? kWhiteButton : int(found - kHighlightColours.begin());
}

ClipEditContent loadContent(const ClipPaths& paths)
{
    ClipEditContent content;
    if (!QFile::exists(paths.thumbFile)) {
        content.newSlot = true;
        content.name = QString::fromLatin1(kNewSlotName);
        content.colourButton = kWhiteButton;
        return content;
    }
    content.picture = thumbPicture(paths.thumbFile);
    content.pictureClip = !content.picture.isNull();
    if (!content.pictureClip && QFile::exists(paths.clipFile))
        content.text = clipText(paths.clipFile);
    if (const std::optional<ClipTrailer> trailer = readClipTrailer(paths.thumbFile)) {
        content.name = QString::fromUtf8(trailer->name);
        content.colourButton = colourButtonOf(trailer->colour);
    }
    return content;
}

Colour colourOf(int button)
{
    return button >= 0 && button < int(kHighlightColours.size()) ? kHighlightColours[size_t(button)] : kWhite;
}

} // namespace

ClipEdit::ClipEdit(App& app, ColumnKind column, int slot)
    : app_(app), slot_{column, qint16(slot)}, paths_(slotClipPaths(app, column, slot))
{
    if (column == ColumnKind::Clipboard)
        pause_.emplace(app.capture);
    content_ = loadContent(paths_);
}

bool ClipEdit::largeFont() const
{
    return app_.settings.largeEditFont == 1;
}

void ClipEdit::setLargeFont(bool large)
{
    app_.settings.largeEditFont = large ? 1 : 0;
    app_.saveSettings();
}

bool ClipEdit::save(const ClipEditAnswer& answer)
{
    const QByteArray name = answer.name.toUtf8();
    const Colour colour = colourOf(answer.colourButton);
    if (!writeFiles(answer.text, name, colour)) {
        app_.platform.notice->message(applicationTitle(), QString::fromLatin1(kSaveFailed));
        return false;
    }
    showInSlot(namedTrailer(name, qint32(colour)).left(kTrailerNameSize), colour);
    return true;
}

bool ClipEdit::writeFiles(const QString& text, const QByteArray& name, Colour colour)
{
    if (content_.pictureClip || text == content_.text)
        return writeClipTrailer(paths_.thumbFile, name, qint32(colour));
    // A changed text makes a plain text clip: every other format the clip had is dropped.
    // Each file is replaced whole, so that a failed write leaves the old one.
    const QByteArray bytes = text.toUtf8();
    return writeTextOnlyClipFile(paths_.clipFile, bytes)
        && writeClipThumbFile(paths_.thumbFile, cutAtCharBoundary(bytes, kDisplayTextLimit),
                              namedTrailer(name, qint32(colour)));
}

void ClipEdit::showInSlot(const QByteArray& storedName, Colour colour)
{
    SlotView& view = app_.edit.slot(slot_.kind, slot_.slot);
    view.caption = QString::fromUtf8(rightTrimmed(storedName));
    view.back = colour;
    SlotHighlight& highlight = app_.columns.slotHighlight;
    if (highlight.kind == slot_.kind && highlight.slot == slot_.slot)
        highlight.savedBack = colour;
    syncGroupViews(app_, slot_.kind);
}

bool editSlotClip(App& app, ColumnKind column, int slot)
{
    if (column == ColumnKind::None || slot < 0 || slot >= kSlotsPerColumn || !app.dialogs)
        return false;
    if (column == ColumnKind::Clipboard
        && !(isSlotOccupied(app, column, slot) && QFile::exists(slotClipPaths(app, column, slot).clipFile)))
        return false;
    app.columns.slotRef = {column, qint16(slot)};
    ClipEdit edit(app, column, slot);
    app.dialogs->editClip(edit);
    return true;
}

} // namespace tc
