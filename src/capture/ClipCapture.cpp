#include "capture/ClipCapture.h"

#include "capture/ColumnShifts.h"
#include "capture/FileDrop.h"
#include "capture/Thumbnail.h"
#include "columns/ClipNaming.h"
#include "columns/HoverPreview.h"
#include "columns/StoreChange.h"
#include "core/App.h"
#include "core/ClipboardAccess.h"
#include "core/ModalDialogs.h"
#include "platform/Clipboard.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"
#include "store/ByteFields.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/StoreFile.h"

namespace tc {
namespace {

constexpr qsizetype kMaxFormatNameLength = 254;
constexpr int kPictureTries = 3;
inline constexpr char kNoFileList[] = "x";

// The state of one capture while its formats are read.
class ContentReader {
public:
    explicit ContentReader(App& app)
        : app_(app)
        , clipboard_(*app.platform.clipboard)
        , thumbPath_(captureScratchThumbFile(app))
        , writer_(captureScratchClipFile(app))
    {
    }

    CaptureResult read()
    {
        if (!writer_.isOpen()) {
            failedWrite();
            return givenUp();
        }
        const bool pictureOnly = !clipboard_.isAvailable(kFormatText) && clipboard_.isAvailable(kFormatDib);
        if (clipboard_.lastReadFailed() || (pictureOnly && !readPicture()))
            return givenUp();
        for (const FormatId format : clipboard_.formats()) {
            if (!readFormat(format))
                return givenUp();
        }
        if (!writer_.finish() || (!isTextClip_ && !finishNonTextThumb())) {
            failedWrite();
            return givenUp();
        }
        return {CapturedClip{name_, picture_}, false};
    }

private:
    // A picture without text gets a thumbnail: the clipboard's own picture, shrunk.
    bool readPicture()
    {
        clipboard_.close();
        std::optional<QImage> picture;
        for (int attempt = 0; attempt < kPictureTries && !picture && !clipboard_.lastReadFailed(); ++attempt)
            picture = clipboard_.picture();
        const bool failed = clipboard_.lastReadFailed();
        if (!openClipboardRetry(clipboard_) || failed)
            return false;
        if (picture && !picture->isNull()) {
            picture_ = *picture;
            // A thumbnail of a picture that loaded fails only in its write.
            hasThumbnail_ = makeThumbnail(*picture, app_.platform.windows->twipsPerPixelX(), thumbPath_,
                                          *app_.platform.notice);
            if (!hasThumbnail_)
                return failedWrite();
        }
        return true;
    }

    // Notes that a write failed; false, for the step that failed.
    bool failedWrite()
    {
        writeFailed_ = true;
        return false;
    }
    CaptureResult givenUp() const { return {std::nullopt, writeFailed_}; }

    bool readFormat(FormatId format)
    {
        const QByteArray name = clipboard_.formatName(format).left(kMaxFormatNameLength);
        if (isSkippedFormatName(name))
            return true;
        const std::optional<QByteArray> data = clipboard_.data(format);
        if (!data)
            return !clipboard_.lastReadFailed();
        if (data->isEmpty())
            return true;
        if ((format == kFormatText && !writeTextThumb(*data)) || !writer_.append({format, name, *data}))
            return failedWrite();
        if (format == kFormatHdrop)
            fileList_ = stripFormat15(*data, app_.osCode);
        if (format == kFormatDib)
            isPictureClip_ = true;
        if (!isTextClip_ && !isPictureClip_ && name.toLower() == "filename" && !fileList_.isEmpty()
            && fileList_ != kNoFileList) {
            // A file clip also pastes and names itself as the text of its paths.
            const QByteArray text = fileList_ + '\0';
            if (!writeTextThumb(text) || !writer_.append({kFormatText, {}, text}))
                return failedWrite();
        }
        return true;
    }

    bool writeTextThumb(const QByteArray& textBlock)
    {
        QByteArray body = makeDisplayText(textBlock);
        name_ = nameFromText(body);
        if (isProgramSpecificName(name_))
            body = kUnableToDisplay;
        isTextClip_ = true;
        return writeClipThumbFile(thumbPath_, body, captureTrailer(name_));
    }

    bool finishNonTextThumb()
    {
        if (isPictureClip_) {
            name_ = captureTrailer(kGraphicClip);
            if (hasThumbnail_)
                return appendToStoreFile(thumbPath_, name_);
            return writeClipThumbFile(thumbPath_, kUnableToDisplay, name_);
        }
        name_ = captureTrailer(fileList_ == kNoFileList ? kFileOrFolderClip : kProgramSpecificClip);
        return writeClipThumbFile(thumbPath_, kUnableToDisplay, name_);
    }

    App& app_;
    Clipboard& clipboard_;
    QString thumbPath_;
    ClipFileWriter writer_;
    QByteArray name_;
    QByteArray fileList_; // the paths of a file clip, or "x" when they cannot be read here
    bool isTextClip_ = false;
    bool isPictureClip_ = false;
    bool hasThumbnail_ = false;
    bool writeFailed_ = false;
    QImage picture_;
};

enum class Shift { None, Down, Up };

// The slot that the new clip takes, and how the column makes room for it.
struct SlotChoice {
    int slot = 0;
    Shift shift = Shift::None;
};

SlotChoice chooseSlot(const App& app)
{
    if (app.settings.latestFirst == 1)
        return {0, Shift::Down};
    if (app.lastClipSlot == kSlotsPerColumn - 1)
        return {kSlotsPerColumn - 1, Shift::Up};
    return {app.lastClipSlot + 1, Shift::None};
}

} // namespace

QString captureScratchClipFile(const App& app)
{
    return app.folders.clipboard + "Capture.tmp";
}

QString captureScratchThumbFile(const App& app)
{
    return app.folders.clipboard + "CaptureThumb.tmp";
}

CaptureResult readClipboardContent(App& app)
{
    CaptureResult result = ContentReader(app).read();
    if (!result.clip) {
        deleteStoreFile(captureScratchClipFile(app));
        deleteStoreFile(captureScratchThumbFile(app));
    }
    return result;
}

void storeCapturedClip(App& app, const CapturedClip& clip)
{
    const bool remind = app.settings.reminderOff == 0 && app.lastClipSlot == kSlotsPerColumn - 2;
    const SlotChoice choice = chooseSlot(app);
    // The shift and the new clip's files are one change: after a crash the column holds the
    // new clip with the others moved on, or is as it was.
    QList<FileStep> steps;
    if (choice.shift == Shift::Down)
        steps = shiftDownSteps(app);
    else if (choice.shift == Shift::Up)
        steps = shiftUpSteps(app);
    const ClipPaths scratch{captureScratchClipFile(app), captureScratchThumbFile(app)};
    steps << moveClipSteps(scratch, clipboardClipPaths(app.folders.clipboard, choice.slot));
    if (!runStoreChange(app, steps, {ColumnKind::Clipboard})) {
        deleteStoreFile(scratch.clipFile);
        deleteStoreFile(scratch.thumbFile);
        return;
    }
    if (choice.shift == Shift::Down)
        shiftLabelsDown(app);
    else if (choice.shift == Shift::Up)
        shiftLabelsUp(app);
    if (choice.shift != Shift::Up)
        app.lastClipSlot = qint16(std::min(app.lastClipSlot + 1, kSlotsPerColumn - 1));
    SlotView& view = app.edit.slot(ColumnKind::Clipboard, choice.slot);
    view.caption = QString::fromUtf8(rightTrimmed(clip.name));
    view.back = kWhite;
    if (remind) {
        app.platform.shell->playAsteriskSound();
        if (app.dialogs->remindColumnFull() == ReminderChoice::TurnOffReminder) {
            app.settings.reminderOff = 1;
            app.saveSettings();
        }
    }
    if (!clip.picture.isNull())
        showCapturedPicture(app, clip.picture);
}

} // namespace tc
