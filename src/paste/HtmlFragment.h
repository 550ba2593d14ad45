#pragma once
#include <QByteArray>
#include <QSize>

namespace tc {

struct HtmlFragment {
    QByteArray clipboardText; // the "HTML Format" text: header with byte offsets, then the document
    QByteArray file;          // the same document body, for Temp.htm
};

// The HTML that lets programs which take no bitmap paste a picture: an image element that
// points at the picture's JPEG copy. `dataFolder` ends with a separator and names the
// document's source; `imageSource` is what the image element's src holds.
HtmlFragment buildHtmlFragment(const QByteArray& dataFolder, const QByteArray& imageSource, QSize picturePixels);

} // namespace tc
