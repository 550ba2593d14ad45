#pragma once
#include "store/ClipThumbFile.h"
#include "store/SearchFolder.h"
#include "store/StorePaths.h"
#include "store/ThumbMatcher.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <array>
#include <bitset>
#include <optional>

namespace tc {

// The largest companion file a search reads: the largest picture body with its trailer. A
// larger file is none that the program wrote, and is passed over unread.
constexpr qint64 kMaxSearchedThumbSize = kMaxThumbPictureFileSize + kTrailerSize;

// A slot of the library: library 0..99 (100 past the last slot of all), group 0..99, slot 0..29.
struct LibraryPlace {
    int library = 0;
    int group = 0;
    int slot = 0;

    bool operator==(const LibraryPlace&) const = default;
};

// Whether one companion file's bytes hold `loweredText` (already lower-cased), compared in
// lower case: a picture or program-specific clip still under the name the capture gave it
// only by that name, any other clip by the whole file (its preview text and its name). A
// file shorter than a trailer holds nothing.
[[nodiscard]] bool thumbMatches(const QByteArray& thumb, const QString& loweredText);

// Reads a companion file whole for a search into `bytes` (whose memory is used again from
// file to file): `name` within `folder`. False when it is missing, unreadable, no regular
// file, shorter than a trailer or longer than kMaxSearchedThumbSize.
[[nodiscard]] bool readThumbForSearch(const SearchFolder& folder, const QByteArray& name, QByteArray& bytes);

// What one listing of a library folder tells a search: whether the folder exists, which
// groups have any clip file (Group<g>.*) and which companion files (Thumb<g>.<n>) are there.
struct LibraryListing {
    bool exists = false;
    std::array<bool, kGroupsPerLibrary> groupHasFiles{};
    std::array<std::bitset<kSlotsPerColumn>, kGroupsPerLibrary> thumbs{};
};
[[nodiscard]] LibraryListing listLibraryFolder(const QString& folder);

// Looks for a text in the companion files of every group of every library, from a place on
// (up to, not including, library `endLibrary`), library by library, group by group, slot by
// slot. Each library folder is listed once, when
// the search reaches it; libraries without a folder and groups without clip files are passed
// over, and so is any companion file that cannot be read whole. The looking is done in
// pieces up to a deadline, so that the caller can tell it to stop between them.
class ThumbSearch {
public:
    enum class State { Looking, Found, Complete };

    // `matcher` is used, not copied: it must outlive the search.
    ThumbSearch(QString dataFolder, const ThumbMatcher& matcher, LibraryPlace from, int endLibrary = kLibraries);
    ~ThumbSearch();
    ThumbSearch(const ThumbSearch&) = delete;
    ThumbSearch& operator=(const ThumbSearch&) = delete;

    // Looks on until a match (Found, place() is the match), the end of the last library
    // (Complete) or the deadline (Looking: call again to go on).
    [[nodiscard]] State lookUntil(const QDeadlineTimer& deadline);
    // The slot looked at next, or the match.
    [[nodiscard]] LibraryPlace place() const { return place_; }
    // The last group with clips that the search has reached, to show as its progress.
    [[nodiscard]] std::optional<LibraryPlace> groupReached() const { return groupReached_; }

private:
    void nextLibrary();
    void nextGroup();

    QString dataFolder_;
    const ThumbMatcher& matcher_;
    LibraryPlace place_;
    int endLibrary_;
    std::optional<LibraryPlace> groupReached_;
    std::optional<LibraryListing> listing_; // of place_.library, once listed
    // The listed folder, open, so that each file is found by its name alone.
    std::optional<SearchFolder> folder_;
    QByteArray thumb_;
};

} // namespace tc
