// The file-list block (CF_HDROP) and its text under every system code, and a text/uri-list.
#include "FuzzSupport.h"
#include "capture/FileDrop.h"
#include "platform/FileDropBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QByteArray bytes = fuzz::bytesOf(data, size);

    const std::optional<QList<QByteArray>> paths = hdropBlockPaths(bytes);
    if (paths) {
        qsizetype held = 0;
        for (const QByteArray& path : *paths)
            held += path.size();
        // A wide character becomes at most 3 bytes of UTF-8 (a pair of them 4).
        fuzz::expect(held <= 2 * bytes.size(), "the paths are no longer than their block allows");
    }
    for (const char* osCode : {"XP", "98", kLinuxOsCode})
        (void)stripFormat15(bytes, QString::fromLatin1(osCode));
    (void)localPathsFromUriList(bytes);
    return 0;
}
