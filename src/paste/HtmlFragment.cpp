/*
 * Builds the clipboard's "HTML Format" text for a picture: a header of byte offsets followed by a
 * small document whose only content is one image element, plus that document without the header
 * for a file. Each offset field starts as a fixed run of zeros so that later filling it changes no
 * length. Once the pieces are built, buildHtmlFragment measures them and overwrites the zeros.
 */
#include "paste/HtmlFragment.h"

#include <array>

namespace tc {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr int kOffsetDigits = 9;

QByteArray offsetField(const char* label)
{
    // Every offset field has the same size whatever value it later gets, e.g. "StartHTML:" plus
    // nine zeros plus CRLF is 21 bytes.
    return QByteArray(label) + QByteArray(kOffsetDigits, '0') + kCrLf;
}

// Writes `value` over the nine zeros that end the offset field of `piece`.
void fillOffset(QByteArray& piece, qsizetype value)
{
    const QByteArray digits = QByteArray::number(value).rightJustified(kOffsetDigits, '0');
    // The field ends with the two CRLF bytes, so its digits begin kOffsetDigits + 2 bytes before
    // the end; a value of 105 is written as "000000105".
    piece.replace(piece.size() - 2 - kOffsetDigits, kOffsetDigits, digits);
}

} // namespace

HtmlFragment buildHtmlFragment(const QByteArray& dataFolder, const QByteArray& imageSource, QSize picturePixels)
{
    enum Piece { Version, StartHtml, EndHtml, StartFragment, EndFragment, StartSelection, EndSelection,
                 SourceUrl, DocType, Empty, Head, FragmentStart, Image, FragmentEnd, Tail, Count };
    std::array<QByteArray, Count> p = {
        QByteArray("Version:1.0") + kCrLf,
        offsetField("StartHTML:"),
        offsetField("EndHTML:"),
        offsetField("StartFragment:"),
        offsetField("EndFragment:"),
        offsetField("StartSelection:"),
        offsetField("EndSelection:"),
        "SourceURL:" + dataFolder + "Temp.htp" + kCrLf,
        QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") + kCrLf,
        kCrLf,
        QByteArray("<HTML><HEAD></HEAD><BODY>") + kCrLf,
        "<!--StartFragment-->",
        "<IMG Height=" + QByteArray::number(picturePixels.height()) + " src=\"" + imageSource
            + "\" width=" + QByteArray::number(picturePixels.width()) + ">",
        "<!--EndFragment-->",
        "</body></html>",
    };
    auto lengthUpTo = [&p](int last) {
        qsizetype length = 0;
        for (int i = 0; i <= last; ++i)
            length += p[size_t(i)].size();
        return length;
    };
    // The HTML starts right after the SourceURL line, so its offset is the length of the header
    // pieces up to and including that line.
    const qsizetype startHtml = lengthUpTo(SourceUrl);
    // The fragment begins after the "<!--StartFragment-->" comment and ends after the image
    // element, so the selection covers the image alone.
    const qsizetype startFragment = lengthUpTo(FragmentStart);
    const qsizetype endFragment = startFragment + p[Image].size();
    const qsizetype endHtml = lengthUpTo(Tail);
    fillOffset(p[StartHtml], startHtml);
    fillOffset(p[EndHtml], endHtml);
    fillOffset(p[StartFragment], startFragment);
    fillOffset(p[StartSelection], startFragment);
    fillOffset(p[EndFragment], endFragment);
    fillOffset(p[EndSelection], endFragment);

    HtmlFragment result;
    for (const QByteArray& piece : p)
        result.clipboardText += piece;
    // The file copy leaves out the offset header, the DOCTYPE and the fragment comments.
    result.file = p[Head] + p[Image] + kCrLf + p[Tail] + kCrLf;
    return result;
}

} // namespace tc
