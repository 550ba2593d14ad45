#include "capture/ContentReader.h"

#include "capture/FileDrop.h"
#include "capture/Thumbnail.h"
#include "columns/ClipNaming.h"
#include "core/ClipPicture.h"
#include "core/StoreFolders.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/StoreFile.h"

#include <algorithm>

namespace tc {
namespace {

constexpr qsizetype kMaxFormatNameLength = 254;
// Formats larger than this go from the clipboard to the clip file piece by piece.
constexpr qint64 kStreamedFormatBytes = 1024 * 1024;
inline constexpr char kNoFileList[] = "x";

// The state of one capture while its formats are read.
class ContentReader {
public:
    ContentReader(const QList<ContentFormat>& formats, const CaptureTarget& target, UserNotice& notice)
        : formats_(formats)
        , notice_(notice)
        , osCode_(target.osCode)
        , twipsPerPixel_(target.twipsPerPixelX)
        , thumbPath_(target.thumbFile)
        , writer_(target.clipFile)
    {
    }

    CaptureResult read()
    {
        if (!writer_.isOpen()) {
            failedWrite();
            return givenUp();
        }
        for (const ContentFormat& format : formats_) {
            if (!readFormat(format))
                return givenUp();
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
        const int twipsPerPixel = twipsPerPixel_;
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

    bool readFormat(const ContentFormat& content)
    {
        const FormatId format = content.id;
        const QByteArray& name = content.name;
        if (isSkippedFormatName(name))
            return true;
        const bool picture = isPictureRecord(format, name);
        // A picture is decoded for its thumbnail and a file list is parsed: both are read whole.
        if (content.size && *content.size > kStreamedFormatBytes && !picture && format != kFormatHdrop)
            return streamFormat(content, *content.size);
        const std::optional<QByteArray> data = content.block ? content.block->bytes() : std::nullopt;
        if (!data || data->isEmpty())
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

    // A large format goes into the clip file piece by piece, never whole in memory; of a text
    // only the head that its thumbnail and name show is kept.
    bool streamFormat(const ContentFormat& content, qint64 size)
    {
        const FormatId format = content.id;
        QByteArray textHead;
        const auto source = [&](const RecordSink& sink) {
            return content.block && content.block->stream([&](QByteArrayView piece) {
                if (format == kFormatText && textHead.size() <= kDisplayTextLimit)
                    textHead.append(piece.first(std::min(piece.size(), kDisplayTextLimit + 1 - textHead.size())));
                return sink(piece);
            });
        };
        switch (writer_.appendStreamed({format, content.name, {}}, size, source)) {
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

    const QList<ContentFormat>& formats_;
    UserNotice& notice_;
    QString osCode_;
    int twipsPerPixel_;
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

CaptureTarget captureTarget(const StoreFolders& folders, int twipsPerPixelX)
{
    return {captureScratchClipFile(folders), captureScratchThumbFile(folders), folders.osCode, twipsPerPixelX};
}

std::optional<QList<ContentFormat>> takeContentFormats(Clipboard& clipboard)
{
    if (clipboard.lastReadFailed())
        return std::nullopt;
    QList<ContentFormat> formats;
    for (const FormatId format : clipboard.formats()) {
        ContentFormat content{format, clipboard.formatName(format).left(kMaxFormatNameLength), {}, nullptr};
        if (!isSkippedFormatName(content.name)) {
            content.size = clipboard.dataSize(format);
            content.block = clipboard.block(format);
            if (!content.block && clipboard.lastReadFailed())
                return std::nullopt;
        }
        formats.append(std::move(content));
    }
    return formats;
}

CaptureResult writeCapturedContent(const QList<ContentFormat>& formats, const CaptureTarget& target,
                                   UserNotice& notice)
{
    CaptureResult result = ContentReader(formats, target, notice).read();
    if (!result.clip) {
        deleteStoreFile(target.clipFile);
        deleteStoreFile(target.thumbFile);
    }
    return result;
}

} // namespace tc
