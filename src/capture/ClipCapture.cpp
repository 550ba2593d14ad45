#include "capture/ClipCapture.h"

#include "capture/ColumnShifts.h"
#include "capture/FileDrop.h"
#include "capture/Thumbnail.h"
#include "columns/ClipNaming.h"
#include "columns/ColumnLoading.h"
#include "columns/HoverPreview.h"
#include "core/App.h"
#include "core/ClipPicture.h"
#include "core/ClipboardAccess.h"
#include "core/ModalDialogs.h"
#include "platform/Clipboard.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"
#include "store/ByteFields.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/FileSteps.h"
#include "store/StoreFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace tc {
namespace {

constexpr qsizetype kMaxFormatNameLength = 254;
// Formats larger than this go from the clipboard to the clip file piece by piece.
constexpr qint64 kStreamedFormatBytes = 1024 * 1024;
// While a content of many or large formats is stored, the window's events run at least this
// often, so that it keeps answering the window manager and repaints.
constexpr qint64 kEventsEveryMs = 20;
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
        if (clipboard_.lastReadFailed())
            return givenUp();
        for (const FormatId format : clipboard_.formats()) {
            if (!readFormat(format))
                return givenUp();
            letWindowEventsRun();
        }
        if (!isTextClip_ && !pictures_.isEmpty() && !makePictureThumbnail())
            return givenUp();
        if (!writer_.finish() || (!isTextClip_ && !finishNonTextThumb())) {
            failedWrite();
            return givenUp();
        }
        return {CapturedClip{name_, picture_}, false};
    }

private:
    // A picture without text gets a thumbnail, decoded once at the thumbnail's size from the
    // bytes just stored; a picture that cannot be read leaves a clip without one.
    bool makePictureThumbnail()
    {
        const int twipsPerPixel = app_.platform.windows->twipsPerPixelX();
        const QImage picture = decodeClipPicture(pictures_, thumbnailBoxPixels(twipsPerPixel));
        pictures_.clear();
        if (picture.isNull())
            return true;
        // A thumbnail of a picture that loaded fails only in its write. The preview shows the
        // thumbnail: the panel is no larger than its box.
        hasThumbnail_ = makeThumbnail(picture, twipsPerPixel, thumbPath_, *app_.platform.notice, &picture_);
        return hasThumbnail_ || failedWrite();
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
        const bool picture = isPictureRecord(format, name);
        // A picture is decoded for its thumbnail and a file list is parsed: both are read whole.
        if (const std::optional<qint64> size = clipboard_.dataSize(format);
            size && *size > kStreamedFormatBytes && !picture && format != kFormatHdrop)
            return streamFormat(format, name, *size);
        const std::optional<QByteArray> data = clipboard_.data(format);
        if (!data)
            return !clipboard_.lastReadFailed();
        if (data->isEmpty())
            return true;
        if ((format == kFormatText && !writeTextThumb(*data)) || !writer_.append({format, name, *data}))
            return failedWrite();
        if (format == kFormatHdrop)
            fileList_ = stripFormat15(*data, app_.osCode);
        if (picture) {
            isPictureClip_ = true;
            pictures_.append({format, name, *data});
        }
        if (!isTextClip_ && !isPictureClip_ && name.toLower() == "filename" && !fileList_.isEmpty()
            && fileList_ != kNoFileList) {
            // A file clip also pastes and names itself as the text of its paths.
            const QByteArray text = fileList_ + '\0';
            if (!writeTextThumb(text) || !writer_.append({kFormatText, {}, text}))
                return failedWrite();
        }
        return true;
    }

    void letWindowEventsRun()
    {
        if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceEvents_.start();
        }
    }

    // A large format goes into the clip file as it arrives, never whole in memory; of a text
    // only the head that its thumbnail and name show is kept.
    bool streamFormat(FormatId format, const QByteArray& name, qint64 size)
    {
        QByteArray textHead;
        const auto source = [&](const RecordSink& sink) {
            return clipboard_.streamData(format, [&](QByteArrayView piece) {
                if (format == kFormatText && textHead.size() <= kDisplayTextLimit)
                    textHead.append(piece.first(std::min(piece.size(), kDisplayTextLimit + 1 - textHead.size())));
                if (!sink(piece))
                    return false;
                letWindowEventsRun();
                return true;
            });
        };
        switch (writer_.appendStreamed({format, name, {}}, size, source)) {
        case StreamedAppend::WriteFailed:
            return failedWrite();
        case StreamedAppend::SourceFailed:
            return false; // the owner's content as a whole cannot be trusted: no clip
        case StreamedAppend::Written:
            break;
        }
        return format != kFormatText || writeTextThumb(textHead) || failedWrite();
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
    QList<FormatRecord> pictures_; // the picture records, until the thumbnail is made
    QImage picture_;               // the thumbnail of a picture without text
    QElapsedTimer sinceEvents_;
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

std::optional<SlotFailure> storeCapturedClip(App& app, const CapturedClip& clip)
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
    const StepsResult result = runFileSteps(app.folders.data, steps);
    if (!result.done) {
        deleteStoreFile(scratch.clipFile);
        deleteStoreFile(scratch.thumbFile);
        loadClipboardColumn(app);
        const auto moved = std::any_of(steps.cbegin(), steps.cbegin() + result.stepsDone,
                                       [](const FileStep& step) { return step.kind == FileStep::Kind::Move; });
        return SlotFailure{result.failedFile, moved, result.unsynced};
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
    return std::nullopt;
}

} // namespace tc
