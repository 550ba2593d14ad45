// The settings record ClipZarn.ini: read from bytes, corrected, and loaded from a file.
#include "FuzzSupport.h"
#include "store/SettingsRecord.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // Parsing, corrections and the window position rule all run on the raw input; whatever it
    // holds, the record must write exactly kSettingsRecordSize bytes.
    SettingsRecord record = SettingsRecord::fromBytes(bytes);
    record.applyCorrections();
    record.applyWindowPositionRule(QSize(19200, 15360));
    fuzz::expect(record.toBytes().size() == kSettingsRecordSize, "a record writes 396 bytes");

    const QString folder = fuzz::scratchFolder();
    // The same bytes then go to disk under the settings file name, so loadSettings reads them from
    // a file; the loaded window must not sit at a negative position.
    fuzz::writeFile(folder, QString::fromLatin1(kSettingsFileName), bytes);
    const SettingsRecord loaded = loadSettings(folder, QSize(19200, 15360));
    fuzz::expect(loaded.windowTop >= 0 && loaded.windowLeft >= 0, "a loaded window position is on the screen");
    return 0;
}
