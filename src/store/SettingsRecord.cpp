/*
 * Maps the fixed-size settings file in the application folder to a SettingsRecord and back, using
 * tables that bind each stored field's offset (and width, for text) to a member pointer so that
 * reading and writing are single loops over the same layout. loadSettings reads the file, creates
 * it with defaults when it gives no bytes, then applies the range corrections and the
 * window-position rule, writing the record back only when the window was moved. readSettings makes
 * the same record and corrections without ever writing. dataFolderOf turns the corrected stored
 * path into the folder the program uses.
 */
#include "store/SettingsRecord.h"

#include "store/ByteFields.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

#include <QDir>
#include <QFile>

namespace tc {

namespace {

// A 2-byte field at a fixed offset, bound to its record member through a member pointer, so that
// one loop reads or writes every such field.
struct ShortField {
    qsizetype offset;
    qint16 SettingsRecord::*field;
};

struct LongField {
    qsizetype offset;
    qint32 SettingsRecord::*field;
};

// A text field of exactly `width` bytes at `offset`; it is read back whole, padding included, and
// only trimmed where it is used.
struct TextField {
    qsizetype offset;
    qsizetype width;
    QByteArray SettingsRecord::*field;
};

// Reserved4 (offset 376) is missing on purpose: nothing reads it and it is always written as 0.
constexpr ShortField kShortFields[] = {
    {0, &SettingsRecord::library},
    {2, &SettingsRecord::reserved1},
    {12, &SettingsRecord::browseSpeed},
    {270, &SettingsRecord::autoMinimize},
    {272, &SettingsRecord::pasteMethod},
    {274, &SettingsRecord::edgeTop},
    {276, &SettingsRecord::edgeBottom},
    {278, &SettingsRecord::edgeLeft},
    {280, &SettingsRecord::edgeRight},
    {282, &SettingsRecord::boldFont},
    {284, &SettingsRecord::reminderOff},
    {286, &SettingsRecord::firstUseDone},
    {288, &SettingsRecord::startMinimized},
    {290, &SettingsRecord::reserved2},
    {292, &SettingsRecord::quickHelpOff},
    {294, &SettingsRecord::library2},
    {296, &SettingsRecord::reserved3},
    {370, &SettingsRecord::onTopNoticeOff},
    {372, &SettingsRecord::pictureCounter},
    {374, &SettingsRecord::functionKey},
    {378, &SettingsRecord::stripButtonsHidden},
    {380, &SettingsRecord::fileClips},
    {382, &SettingsRecord::currentPalette},
    {384, &SettingsRecord::minimizeToTray},
    {386, &SettingsRecord::colouredColumns},
    {388, &SettingsRecord::indirectPaste},
    {390, &SettingsRecord::latestFirst},
    {392, &SettingsRecord::largeEditFont},
    {394, &SettingsRecord::modemPort},
};

// The two 4-byte window coordinates, stored in the gap between reserved1 (offset 2) and
// browseSpeed (offset 12).
constexpr LongField kLongFields[] = {
    {4, &SettingsRecord::windowTop},
    {8, &SettingsRecord::windowLeft},
};

constexpr TextField kTextFields[] = {
    {14, 256, &SettingsRecord::dataFolderPath},
    {298, 15, &SettingsRecord::progName1},
    {313, 15, &SettingsRecord::progName2},
    {328, 15, &SettingsRecord::progName3},
    {343, 15, &SettingsRecord::progName4},
    {358, 3, &SettingsRecord::progExt1},
    {361, 3, &SettingsRecord::progExt2},
    {364, 3, &SettingsRecord::progExt3},
    {367, 3, &SettingsRecord::progExt4},
};

// A value outside low..high (both inclusive) becomes `fallback`, which need not be `low`:
// functionKey 0 or 13 becomes 1, reserved2 2 or 10 becomes 5.
struct RangeCheck {
    qint16 SettingsRecord::*field;
    qint16 low;
    qint16 high;
    qint16 fallback;
};

constexpr RangeCheck kRangeChecks[] = {
    {&SettingsRecord::browseSpeed, 0, 2, 1},
    {&SettingsRecord::autoMinimize, 0, 1, 0},
    {&SettingsRecord::pasteMethod, 0, 1, 0},
    {&SettingsRecord::edgeTop, 0, 1, 0},
    {&SettingsRecord::edgeBottom, 0, 1, 0},
    {&SettingsRecord::edgeLeft, 0, 1, 0},
    {&SettingsRecord::edgeRight, 0, 1, 0},
    {&SettingsRecord::boldFont, 0, 1, 0},
    {&SettingsRecord::reminderOff, 0, 1, 0},
    {&SettingsRecord::startMinimized, 0, 1, 0},
    {&SettingsRecord::reserved2, 3, 9, 5},
    {&SettingsRecord::quickHelpOff, 0, 1, 0},
    {&SettingsRecord::onTopNoticeOff, 0, 1, 0},
    {&SettingsRecord::pictureCounter, 0, 20, 0},
    {&SettingsRecord::functionKey, 1, 12, 1},
    {&SettingsRecord::stripButtonsHidden, 0, 1, 0},
    {&SettingsRecord::fileClips, 0, 1, 0},
    {&SettingsRecord::currentPalette, 0, 2, 0},
    {&SettingsRecord::minimizeToTray, 0, 1, 0},
    {&SettingsRecord::colouredColumns, 0, 1, 0},
    {&SettingsRecord::indirectPaste, 0, 1, 0},
    {&SettingsRecord::latestFirst, 0, 1, 0},
    {&SettingsRecord::largeEditFont, 0, 1, 0},
    {&SettingsRecord::modemPort, 0, 7, 0},
};

// Twips between the window's top-left corner and the right or bottom screen edge below
// which the window is moved back to the screen's corner.
constexpr qint32 kEdgeMargin = 1000;

// Whether a field of `width` bytes at `offset` lies wholly inside `bytes`. With a 300-byte record,
// dataFolderPath (14 + 256 = 270) is held but progName1 (298 + 15 = 313) is not, so it keeps its
// default rather than taking a partial value.
bool holds(const QByteArray& bytes, qsizetype offset, qsizetype width)
{
    return offset + width <= bytes.size();
}

// A stored folder is a full path; anything else is a damaged value. Both separators count,
// so that a path written on Windows or on Linux is kept.
bool looksLikeFolderPath(const QByteArray& path)
{
    return path.contains('/') || path.contains('\\');
}

QString settingsPath(const QString& appFolder)
{
    return QDir(appFolder).filePath(QString::fromLatin1(kSettingsFileName));
}

} // namespace

QByteArray SettingsRecord::toBytes() const
{
    // Starting from zeros leaves every byte no table covers, such as offset 376, written as 0.
    QByteArray bytes(kSettingsRecordSize, '\0');
    for (const ShortField& f : kShortFields)
        putI16(bytes, f.offset, this->*f.field);
    for (const LongField& f : kLongFields)
        putI32(bytes, f.offset, this->*f.field);
    for (const TextField& f : kTextFields)
        bytes.replace(f.offset, f.width, padField(this->*f.field, f.width));
    return bytes;
}

SettingsRecord SettingsRecord::fromBytes(const QByteArray& bytes)
{
    SettingsRecord record;
    // A field that a short record (an older version's) does not hold keeps its default.
    for (const ShortField& f : kShortFields) {
        if (const std::optional<qint16> value = getI16(bytes, f.offset))
            record.*f.field = *value;
    }
    for (const LongField& f : kLongFields) {
        if (const std::optional<qint32> value = getI32(bytes, f.offset))
            record.*f.field = *value;
    }
    for (const TextField& f : kTextFields) {
        if (holds(bytes, f.offset, f.width))
            record.*f.field = bytes.mid(f.offset, f.width);
    }
    return record;
}

void SettingsRecord::applyCorrections()
{
    for (const RangeCheck& c : kRangeChecks) {
        qint16& value = this->*c.field;
        if (value < c.low || value > c.high)
            value = c.fallback;
    }
    // Trimmed before the comparison, so that the padding spaces kept by fromBytes do not make a
    // valid value look different from kDefaultFolder.
    dataFolderPath = rightTrimmed(dataFolderPath);
    if (dataFolderPath != kDefaultFolder && !looksLikeFolderPath(dataFolderPath))
        dataFolderPath = kDefaultFolder;
}

// With a 19200 x 14400 twip screen, windowLeft 18500 exceeds 18200, so both coordinates go to 0
// and true is returned. A negative coordinate is only raised to 0 and still returns false.
bool SettingsRecord::applyWindowPositionRule(QSize screenTwips)
{
    const bool offScreen = windowTop > screenTwips.height() - kEdgeMargin
        || windowLeft > screenTwips.width() - kEdgeMargin;
    if (offScreen) {
        windowTop = 0;
        windowLeft = 0;
    }
    windowTop = qMax(windowTop, 0);
    windowLeft = qMax(windowLeft, 0);
    return offScreen;
}

SettingsRecord loadSettings(const QString& appFolder, QSize screenTwips)
{
    // At most one record's worth of bytes is read; anything after it in the file is ignored.
    const QString path = settingsPath(appFolder);
    QByteArray stored;
    {
        QFile file;
        // A file we may not write (an install owned by another user) still gives its options.
        if (openStoreFile(file, path) || openStoreFileForReading(file, path))
            stored = file.read(kSettingsRecordSize);
    }
    // A save that fails here is not reported: a store we may only read still starts, and the
    // program's next save of the settings tells the user when it fails too.
    SettingsRecord record;
    // An empty read covers both an empty file and one that could not be opened at all; either way
    // the defaults are written.
    if (stored.isEmpty())
        (void)saveSettings(appFolder, record);
    else
        record = SettingsRecord::fromBytes(stored);
    record.applyCorrections();
    // Only a moved window is written back here; range corrections alone stay in memory until the
    // next save.
    if (record.applyWindowPositionRule(screenTwips))
        (void)saveSettings(appFolder, record);
    return record;
}

// Never opens the file for writing and skips the window rule, so a settings file is left exactly
// as it is.
SettingsRecord readSettings(const QString& appFolder)
{
    QFile file;
    SettingsRecord record;
    if (openStoreFileForReading(file, settingsPath(appFolder))) {
        const QByteArray stored = file.read(kSettingsRecordSize);
        if (!stored.isEmpty())
            record = SettingsRecord::fromBytes(stored);
    }
    record.applyCorrections();
    return record;
}

// A path that passes applyCorrections but is not absolute on this system, such as a backslash path
// read on Linux, falls back to the default folder.
QString dataFolderOf(const QString& appFolder, const SettingsRecord& settings)
{
    const QString path = QString::fromUtf8(rightTrimmed(settings.dataFolderPath));
    if (path != QLatin1String(kDefaultFolder) && QDir::isAbsolutePath(path))
        return withTrailingSlash(path);
    return defaultDataFolderOf(appFolder);
}

QString defaultDataFolderOf(const QString& appFolder)
{
    return withTrailingSlash(appFolder) + QStringLiteral("Data/");
}

// Always writes a whole record built by toBytes, replacing whatever the file held before; returns
// whether writeWholeFile succeeded.
bool saveSettings(const QString& appFolder, const SettingsRecord& record)
{
    return writeWholeFile(settingsPath(appFolder), record.toBytes());
}

} // namespace tc
