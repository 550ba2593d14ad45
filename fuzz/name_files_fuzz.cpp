// The 6600-byte name files LibNames.dat and GroupNames.dat, and how their names are shown.
#include "FuzzSupport.h"
#include "store/NameFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QString path =
        fuzz::writeFile(fuzz::scratchFolder(), QString::fromLatin1(kLibNamesFile), fuzz::bytesOf(data, size));

    const QList<NameRecord> records = readAllNameRecords(path);
    // Whatever the input, even empty or longer than a name file, the reader must give exactly 100
    // records, each with non-empty library and group labels.
    fuzz::expect(records.size() == 100, "a name file gives 100 records");
    for (const NameRecord& record : records) {
        fuzz::expect(!libraryLabelName(record).isEmpty() && !groupLabelName(record).isEmpty(),
                     "a label shows a name");
        (void)libraryChooserName(record, false);
        (void)groupChooserName(record, true);
    }
    // -1 and 100 lie just outside 0..99, while 0 and 99 are its ends; only a crash fails these
    // reads.
    for (int index : {-1, 0, 99, 100})
        (void)readNameRecord(path, index);
    return 0;
}
