#include "capture/ContentReader.h"

#include "capture/FileDrop.h"
#include "capture/Thumbnail.h"
#include "columns/ClipNaming.h"
#include "core/ClipPicture.h"
#include "core/StoreFolders.h"
#include "platform/Clipboard.h"
#include "platform/WindowSystem.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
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
    ContentReader(Clipboard& clipboard, WindowSystem& windows, UserNotice& notice, const StoreFolders& folders)
        : clipboard_(clipboard)
        , windows_(windows)
        , notice_(notice)
        , osCode_(folders.osCode)
        , thumbPath_(captureScratchThumbFile(folders))
        , writer_(captureScratchClipFile(folders))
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
        const int twipsPerPixel = windows_.twipsPerPixelX();
        const QImage picture = decodeClipPicture(pictures_, thumbnailBoxPixels(twipsPerPixel));
        pictures_.clear();
        if (picture.isNull())
            return true;
        // A thumbnail of a picture that loaded fails only in its write. The preview shows the
        // thumbnail: the panel is no larger than its box.
        hasThumbnail_ = makeThumbnail(picture, twipsPerPixel, thumbPath_, notice_, &picture_);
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
            fileList_ = stripFormat15(*data, osCode_);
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

    Clipboard& clipboard_;
    WindowSystem& windows_;
    UserNotice& notice_;
    QString osCode_;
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

} // namespace

QString captureScratchClipFile(const StoreFolders& folders)
{
    return folders.clipboard + "Capture.tmp";
}

QString captureScratchThumbFile(const StoreFolders& folders)
{
    return folders.clipboard + "CaptureThumb.tmp";
}

CaptureResult readClipboardContent(Clipboard& clipboard, WindowSystem& windows, UserNotice& notice,
                                   const StoreFolders& folders)
{
    CaptureResult result = ContentReader(clipboard, windows, notice, folders).read();
    if (!result.clip) {
        deleteStoreFile(captureScratchClipFile(folders));
        deleteStoreFile(captureScratchThumbFile(folders));
    }
    return result;
}

} // namespace tc
