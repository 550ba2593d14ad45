// Bulk.dat, the spacing keys of a bulk paste, and the keystrokes they are read as.
#include "FuzzSupport.h"
#include "paste/BulkFile.h"
#include "paste/KeyNotation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QString folder = fuzz::scratchFolder();
    fuzz::writeFile(folder, QStringLiteral("Bulk.dat"), fuzz::bytesOf(data, size));

    const SpacingState spacing = loadBulkFile(folder);
    fuzz::expect(spacing.keys.size() <= kMaxSpacingBytes && spacing.display.size() <= kMaxSpacingBytes,
                 "spacing keys fit the file's lengths");
    fuzz::expect(spacing.strip == 0 || spacing.strip == 1, "the stripping choice is 0 or 1");
    (void)parseKeyNotation(QString::fromUtf8(spacing.keys));
    return 0;
}
