// The selection files LastLib.dat, LastLib2.dat and LastGroup.dat, in their 2- and 4-byte forms.
#include "FuzzSupport.h"
#include "store/SelectionFiles.h"

#include <QDir>
#include <QFile>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    FuzzedDataProvider input(data, size);
    // The input's first bytes say which files exist and how long each is.
    const bool hasCentre = input.ConsumeBool();
    // Each of the first two lengths is 0..6, covering the 2- and 4-byte forms and the lengths
    // around them; the group file takes whatever bytes remain.
    const std::string right = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 6));
    const std::string centre = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 6));
    const std::string group = input.ConsumeRemainingBytesAsString();

    const QString folder = fuzz::scratchFolder();
    fuzz::writeFile(folder, QStringLiteral("LastLib.dat"), QByteArray::fromStdString(right));
    // When this input has no centre file, the file is removed so that a copy from an earlier run
    // is not read.
    if (hasCentre)
        fuzz::writeFile(folder, QStringLiteral("LastLib2.dat"), QByteArray::fromStdString(centre));
    else
        QFile::remove(QDir(folder).filePath(QStringLiteral("LastLib2.dat")));
    fuzz::writeFile(folder, QStringLiteral("LastGroup.dat"), QByteArray::fromStdString(group));

    // Each side must give a number in 0..99 whatever the files hold, and a second read must give
    // the same number.
    for (Which which : {Which::Right, Which::Centre}) {
        const qint16 library = readLibrarySelection(folder, which);
        fuzz::expect(library >= 0 && library <= 99, "a library number is 0..99");
        fuzz::expect(readLibrarySelection(folder, which) == library, "a second read gives the same library");
    }
    // The group file is read for the right side only.
    const qint16 group0 = readGroupSelection(folder, Which::Right);
    fuzz::expect(group0 >= 0 && group0 <= 99, "a group number is 0..99");
    return 0;
}
