#include "store/ThumbSearch.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>


namespace tc {
namespace {

// The names that a picture and a program-specific clip get from the capture. Their whole
// companion file is a thumbnail or a format list, not text worth searching.
const QString kCaptureNames[] = {QStringLiteral("graphic clip"), QStringLiteral("program specific clip")};

// The number written at the start of `text` as the program writes numbers (decimal, no sign,
// no leading zero) and below `limit`, with the number of characters it takes; nothing when
// there is none.
std::optional<std::pair<int, qsizetype>> numberAt(QStringView text, int limit)
{
    int value = 0;
    qsizetype length = 0;
    while (length < text.size() && text[length].isDigit() && text[length].unicode() < 128) {
        if (length == 1 && value == 0)
            return std::nullopt; // a leading zero: another name than the program's
        value = value * 10 + text[length].digitValue();
        if (value >= limit)
            return std::nullopt;
        ++length;
    }
    if (length == 0)
        return std::nullopt;
    return std::pair{value, length};
}

// Notes one name of a library folder: "Group<g>.<anything>" gives group g a clip file,
// "Thumb<g>.<n>" is the companion file of slot n of group g.
void noteFileName(LibraryListing& listing, QStringView name)
{
    const bool group = name.startsWith(u"Group");
    if (!group && !name.startsWith(u"Thumb"))
        return;
    const QStringView rest = name.mid(5);
    const auto g = numberAt(rest, kGroupsPerLibrary);
    if (!g || g->second >= rest.size() || rest[g->second] != u'.')
        return;
    if (group) {
        listing.groupHasFiles[size_t(g->first)] = true;
        return;
    }
    const QStringView slotText = rest.mid(g->second + 1);
    const auto slot = numberAt(slotText, kSlotsPerColumn);
    if (slot && slot->second == slotText.size())
        listing.thumbs[size_t(g->first)].set(size_t(slot->first));
}

} // namespace

bool thumbMatches(const QByteArray& thumb, const QString& loweredText)
{
    if (thumb.size() < kTrailerSize)
        return false;
    const QString trailer = QString::fromUtf8(thumb.right(kTrailerSize)).toLower();
    qsizetype end = trailer.size();
    while (end > 0 && trailer[end - 1] == u' ')
        --end;
    const QStringView name = QStringView(trailer).left(end);
    for (const QString& captureName : kCaptureNames)
        if (name == captureName)
            return trailer.contains(loweredText);
    return QString::fromUtf8(thumb).toLower().contains(loweredText);
}

bool readThumbForSearch(const SearchFolder& folder, const QByteArray& name, QByteArray& bytes)
{
    return folder.readWhole(name, kTrailerSize, kMaxSearchedThumbSize, bytes);
}

LibraryListing listLibraryFolder(const QString& folder)
{
    LibraryListing listing;
    listing.exists = QFileInfo(folder).isDir();
    if (!listing.exists)
        return listing;
    // No name filter, which would ask the file system about each entry; whether an entry is a
    // folder comes with the listing itself.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isDir())
            noteFileName(listing, it.fileName());
    }
    return listing;
}

ThumbSearch::ThumbSearch(QString dataFolder, const ThumbMatcher& matcher, LibraryPlace from, int endLibrary)
    : dataFolder_(std::move(dataFolder)), matcher_(matcher), place_(from), endLibrary_(endLibrary)
{
}

ThumbSearch::~ThumbSearch() = default;

void ThumbSearch::nextLibrary()
{
    ++place_.library;
    place_.group = 0;
    place_.slot = 0;
    listing_.reset();
    folder_.reset();
}

void ThumbSearch::nextGroup()
{
    ++place_.group;
    place_.slot = 0;
}

ThumbSearch::State ThumbSearch::lookUntil(const QDeadlineTimer& deadline)
{
    while (place_.library < endLibrary_) {
        if (!listing_) {
            const QString folder = libraryFolderOf(dataFolder_, place_.library);
            listing_ = listLibraryFolder(folder);
            if (listing_->exists)
                folder_.emplace(folder);
        }
        // A folder that cannot be opened has no file that could be read.
        if (!folder_ || !folder_->isOpen() || place_.group >= kGroupsPerLibrary) {
            nextLibrary();
            continue;
        }
        if (!listing_->groupHasFiles[size_t(place_.group)]) {
            nextGroup();
            continue;
        }
        groupReached_ = LibraryPlace{place_.library, place_.group, 0};
        const std::bitset<kSlotsPerColumn>& thumbs = listing_->thumbs[size_t(place_.group)];
        while (place_.slot < kSlotsPerColumn) {
            if (thumbs.test(size_t(place_.slot))
                && readThumbForSearch(*folder_, QFile::encodeName(groupThumbName(place_.group, place_.slot)), thumb_)
                && matcher_.matches(thumb_))
                return State::Found;
            ++place_.slot;
            // Asked after a step, so that every call gets on however little time it has.
            if (deadline.hasExpired())
                return State::Looking;
        }
        nextGroup();
    }
    return State::Complete;
}

} // namespace tc
