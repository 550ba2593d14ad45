#pragma once
#include "store/Colour.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tc {

// LibNames.dat (DataFolder) and GroupNames.dat (each library folder): 100 records of 66
// bytes, a 58-byte space-padded name and its highlight (bold, italic, background colour).

constexpr qsizetype kNameRecordSize = 66;
constexpr qsizetype kNameFieldSize = 58;
constexpr qsizetype kNameFileSize = 6600;
inline constexpr char kLibNamesFile[] = "LibNames.dat";
inline constexpr char kGroupNamesFile[] = "GroupNames.dat";

struct HighlightRecord {
    qint16 bold = 0;   // non-zero: bold (1 from the naming buttons, -1 from the chooser)
    qint16 italic = 0; // non-zero: italic
    qint32 colour = kWhite;
};

struct NameRecord {
    QByteArray name; // as stored, trailing spaces included
    HighlightRecord highlight;

    static NameRecord blank();
    QByteArray toBytes() const; // 66 bytes
    static NameRecord fromBytes(const QByteArray& bytes, qsizetype offset); // needs 66 bytes there
};

// Opens a name file with the store's opening rule; an empty file is filled with 100 blank
// records first. Returns false when the file cannot be opened.
bool ensureNameFile(const QString& path);
// Record `index` of a name file; a blank record when the file is too short to hold it.
// `existed` tells whether the file held records before (false: it was just filled).
NameRecord readNameRecord(const QString& path, int index, bool* existed = nullptr);
QList<NameRecord> readAllNameRecords(const QString& path); // always 100 records
// A file too short to reach the record is first completed with blank records.
[[nodiscard]] bool writeNameRecord(const QString& path, int index, const QByteArray& name, const HighlightRecord& highlight);
// Replaces the whole file with these records (the chooser's save).
bool writeNameFile(const QString& path, const QList<NameRecord>& records);

// How a stored name is shown: right-trimmed, ending at a NUL (a record of zero bytes is blank).
QByteArray libraryLabelName(const NameRecord& record);                  // blank -> "Untitled"
QByteArray groupLabelName(const NameRecord& record);                    // blank or "z - Group..." -> "Untitled"
QByteArray libraryChooserName(const NameRecord& record, bool isCurrent); // blank -> "" or "Untitled"; "z - Library..." -> ""
QByteArray groupChooserName(const NameRecord& record, bool isCurrent);   // also "z - Group..." and "Untitled" -> ""

// Converts an old 6000-byte name file (with its .hlt highlight file) into the 6600-byte form:
// the DataFolder's library names, or the group names of one library folder.
void migrateLibraryNameFile(const QString& dataFolder);
void migrateGroupNameFile(const QString& libraryFolder);

} // namespace tc
