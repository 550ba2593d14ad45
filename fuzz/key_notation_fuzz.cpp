// The keystroke notation of the paste engine and the spacing keys.
#include "FuzzSupport.h"
#include "paste/KeyNotation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QString notation = QString::fromUtf8(fuzz::bytesOf(data, size));
    const KeyStrokes strokes = parseKeyNotation(notation);
    // Every key comes from at least one character of the notation.
    fuzz::expect(strokes.size() <= notation.size(), "no more keys than characters");
    return 0;
}
