// The clip file Clip<n>.img: every reader of it.
#include "FuzzSupport.h"
#include "store/ClipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QString path = fuzz::writeFile(fuzz::scratchFolder(), QStringLiteral("Clip0.img"), fuzz::bytesOf(data, size));

    // Parsed content may never claim more than the input: format names, their data and the text
    // together are bounded by the file's size.
    const std::optional<ClipContent> content = readClipFile(path);
    if (content) {
        qsizetype held = 0;
        for (const FormatRecord& record : content->formats)
            held += record.name.size() + record.data.size();
        fuzz::expect(held + content->text.size() <= qsizetype(size), "a clip holds no more than its file");
    }
    // Both text readers run on the same file: the optional one must find text exactly when the
    // checked one reports Found, and then give the same bytes.
    const ClipTextRead checked = readClipTextChecked(path);
    const std::optional<QByteArray> text = readClipText(path);
    fuzz::expect(text.has_value() == (checked.status == ClipTextStatus::Found), "both text readers find the same");
    fuzz::expect(!text || *text == checked.text, "both text readers read the same text");
    return 0;
}
