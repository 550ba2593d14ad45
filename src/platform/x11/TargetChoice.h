#pragma once
#include <QByteArray>
#include <QList>

namespace tc {

// What a target of another program's content becomes in the clip store.
enum class TargetUse {
    Utf8Text,   // CF_TEXT: the bytes and one NUL
    Latin1Text, // CF_TEXT, converted to UTF-8 first (STRING)
    Picture,    // an encoded picture: a registered format named by the target, bytes unchanged
    Bitmap,     // a bitmap file: CF_DIB, the file without its 14-byte file header
    UriList,    // CF_HDROP and "FileName" when it lists local files, else kept by its name
    Named,      // a registered format named by the target, bytes unchanged
};

struct ChosenTarget {
    QByteArray target;
    TargetUse use;
    bool operator==(const ChosenTarget&) const = default;
};

// The targets worth fetching from an owner that lists `targets`, in the owner's order: the text
// once (from its best form), a picture once (its encoded form, or else its bitmap), and every
// other target that is content. `readableImages` are the image types that can be decoded.
[[nodiscard]] QList<ChosenTarget> chooseTargets(const QList<QByteArray>& targets, const QList<QByteArray>& readableImages);

} // namespace tc
