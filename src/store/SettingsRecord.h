#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

namespace tc {

constexpr qsizetype kSettingsRecordSize = 396;
inline constexpr char kSettingsFileName[] = "ClipZarn.ini";
inline constexpr char kDefaultFolder[] = "Default Folder";

// Every option of the program, the window position and a few remembered states: one
// 396-byte record in the AppFolder. Text fields hold their bytes as stored (UTF-8);
// they are padded or cut to their width when written.
struct SettingsRecord {
    qint16 library = 0;
    qint16 reserved1 = 0;
    qint32 windowTop = 0;  // twips
    qint32 windowLeft = 0; // twips
    qint16 browseSpeed = 1;
    QByteArray dataFolderPath = kDefaultFolder;
    qint16 autoMinimize = 0;
    qint16 pasteMethod = 0;
    qint16 edgeTop = 0;
    qint16 edgeBottom = 0;
    qint16 edgeLeft = 0;
    qint16 edgeRight = 0;
    qint16 boldFont = 0;
    qint16 reminderOff = 1;
    qint16 firstUseDone = 0;
    qint16 startMinimized = 0;
    qint16 reserved2 = 5;
    qint16 quickHelpOff = 0;
    qint16 library2 = 0;
    qint16 reserved3 = 0;
    QByteArray progName1 = "NotePad";
    QByteArray progName2 = "WordPad/Word";
    QByteArray progName3 = "Unallocated";
    QByteArray progName4 = "Unallocated";
    QByteArray progExt1 = "txt";
    QByteArray progExt2 = "doc";
    QByteArray progExt3 = "   ";
    QByteArray progExt4 = "   ";
    qint16 onTopNoticeOff = 0;
    qint16 pictureCounter = 0;
    qint16 functionKey = 1;
    qint16 reserved4 = 0;
    qint16 stripButtonsHidden = 0;
    qint16 fileClips = 0;
    qint16 currentPalette = 0;
    qint16 minimizeToTray = 0;
    qint16 colouredColumns = 0;
    qint16 indirectPaste = 0;
    qint16 latestFirst = 0;
    qint16 largeEditFont = 0;
    qint16 modemPort = 0;

    // Exactly 396 bytes; Reserved4 is always written as 0.
    QByteArray toBytes() const;
    // Reads a record from the start of `bytes`. Fields that `bytes` is too short to hold
    // keep their new-file values; bytes past the record are ignored.
    static SettingsRecord fromBytes(const QByteArray& bytes);

    // The in-memory corrections of the load: values out of range become their fallbacks.
    void applyCorrections();
    // The window-position rule of the load. Returns true when the position was moved to
    // the top-left corner, which the caller saves at once; negative values become 0
    // afterwards without a save.
    bool applyWindowPositionRule(QSize screenTwips);
};

// Loads AppFolder/ClipZarn.ini: a missing or empty file gets the new-file values, which
// are written to it; then the corrections and the window-position rule (saving when that
// rule moved the window).
SettingsRecord loadSettings(const QString& appFolder, QSize screenTwips);
// The settings as a load gives them, without writing anything: the new-file values for a
// missing or empty file, then the corrections; the window position stays as stored.
SettingsRecord readSettings(const QString& appFolder);
// The DataFolder the settings name: the folder chosen when its path is absolute, else
// AppFolder/Data/. A path that is not absolute (a relative one, or a Windows path such as
// D:\Clips from a copied settings file) would resolve against wherever the program was
// started, a different store each time; the settings keep it as stored.
QString dataFolderOf(const QString& appFolder, const SettingsRecord& settings);
// AppFolder/Data/, where the store is when the settings name no folder of its own.
QString defaultDataFolderOf(const QString& appFolder);
// Writes the whole record. Returns false when the file could not be written; the old
// content then stays intact.
[[nodiscard]] bool saveSettings(const QString& appFolder, const SettingsRecord& record);

} // namespace tc
