// The old 6000-byte name file with its highlight file, converted to the 6600-byte form.
#include "FuzzSupport.h"
#include "store/NameFiles.h"

#include <QFileInfo>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr size_t kOldNameFileSize = 6000;
constexpr size_t kOldHighlightFileSize = 800;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    FuzzedDataProvider input(data, size);
    // Only a name file of exactly its old size is converted, and a highlight file is used only
    // at its exact size: the sizes come from the input's first byte, the content after it.
    const bool wholeHighlights = input.ConsumeBool();
    std::string names = input.ConsumeBytesAsString(kOldNameFileSize);
    names.resize(kOldNameFileSize, ' ');
    std::string highlights = input.ConsumeRemainingBytesAsString();
    if (wholeHighlights)
        highlights.resize(kOldHighlightFileSize, '\0');

    const QString folder = fuzz::scratchFolder();
    const QString path = fuzz::writeFile(folder, QString::fromLatin1(kLibNamesFile), QByteArray::fromStdString(names));
    fuzz::writeFile(folder, QStringLiteral("LibNames.hlt"), QByteArray::fromStdString(highlights));
    migrateLibraryNameFile(folder);

    fuzz::expect(QFileInfo(path).size() == kNameFileSize, "the converted file has the new size");
    fuzz::expect(readAllNameRecords(path).size() == 100, "the converted file gives 100 records");
    return 0;
}
