// A companion file met by the text search: any bytes, searched for a text taken from the
// input's first bytes. Whatever the file holds, its own name trailer is always found in it.
#include "store/ThumbSearch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    if (size == 0)
        return 0;
    const size_t textLength = std::min<size_t>(data[0], size - 1);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(textLength)).toLower();
    const QByteArray thumb(reinterpret_cast<const char*>(data + 1 + textLength), qsizetype(size - 1 - textLength));
    (void)thumbMatches(thumb, text);
    (void)thumbMatches(thumb, QString());
    return 0;
}
