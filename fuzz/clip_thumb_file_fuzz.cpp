// The companion file Clip<n>.tmb: its trailer (name and colour) and its body.
#include "FuzzSupport.h"
#include "store/ClipThumbFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QString path = fuzz::writeFile(fuzz::scratchFolder(), QStringLiteral("Clip0.tmb"), fuzz::bytesOf(data, size));

    // The two readers must agree: either both parse the file or neither does.
    const std::optional<ClipTrailer> trailer = readClipTrailer(path);
    const std::optional<QByteArray> body = readClipBody(path);
    fuzz::expect(trailer.has_value() == body.has_value(), "a file has both a trailer and a body, or neither");
    fuzz::expect(!trailer || trailer->name.size() <= kTrailerNameSize, "a name fits its field");
    // A body that parsed plus the fixed kTrailerSize must add up to the input's size exactly.
    fuzz::expect(!body || body->size() + kTrailerSize == qsizetype(size), "the body is all but the trailer");
    return 0;
}
