#include "columns/ClipNaming.h"

#include "store/ByteFields.h"
#include "store/ClipThumbFile.h"

#include <QByteArrayView>

#include <algorithm>

namespace tc {

namespace {

constexpr char kTab = '\t';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kBlank = ' ';
constexpr char kSixBlanks[] = "      ";

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 32;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes in the UTF-8 sequence that `lead` starts; 1 for anything that is not a lead byte.
int sequenceLength(char lead)
{
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QByteArray cutAtCharBoundary(const QByteArray& text, qsizetype maxBytes)
{
    if (maxBytes <= 0)
        return {};
    if (text.size() <= maxBytes)
        return text;
    // Look back over the continuation bytes that would be cut for the lead byte of their
    // character; text that is not UTF-8 there is cut at maxBytes like plain bytes.
    for (qsizetype lead = maxBytes; lead >= 0 && lead > maxBytes - 4; --lead) {
        if (!isContinuationByte(text[lead])) {
            if (lead < maxBytes && lead + sequenceLength(text[lead]) > maxBytes)
                return text.left(lead);
            break;
        }
    }
    return text.left(maxBytes);
}

QByteArray makeDisplayText(const QByteArray& textBlock)
{
    // Only the head is copied: the byte after the limit still tells whether the cut would
    // split a character.
    const QByteArrayView head = QByteArrayView(textBlock).first(std::min(textBlock.size(), kDisplayTextLimit + 1));
    const qsizetype nul = head.indexOf('\0');
    const QByteArray text = cutAtCharBoundary((nul < 0 ? head : head.first(nul)).toByteArray(), kDisplayTextLimit);
    QByteArray display;
    display.reserve(text.size());
    for (const char c : text) {
        if (c == kTab)
            display.append(kSixBlanks);
        else if (!isControl(c) || c == kCr || c == kLf)
            display.append(c);
    }
    return display;
}

static_assert(kClipNameSize == kTrailerSize, "a captured name fills the whole trailer");

QByteArray nameFromText(const QByteArray& displayText)
{
    qsizetype start = 0;
    while (start < displayText.size() && static_cast<unsigned char>(displayText[start]) <= 32)
        ++start;
    qsizetype end = start;
    while (end < displayText.size() && !isControl(displayText[end]))
        ++end;
    const QByteArray line = displayText.mid(start, end - start);
    const QByteArray name = line.isEmpty() ? QByteArray(kProgramSpecificClip) : line;
    return captureTrailer(name); // the width of the trailer, as it is stored
}

bool isProgramSpecificName(const QByteArray& name)
{
    return rightTrimmed(name) == kProgramSpecificClip;
}

QString wrappable(const QString& text)
{
    QString wrapped;
    wrapped.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        wrapped.append(text[i]);
        // A surrogate pair is one character: no blank between its halves.
        const bool pairContinues = text[i].isHighSurrogate() && i + 1 < text.size()
                                   && text[i + 1].isLowSurrogate();
        if (!pairContinues && i + 1 < text.size())
            wrapped.append(kBlank);
    }
    return wrapped;
}

} // namespace tc
