/*
 * Turns a search text into a cheap test on a companion file's raw bytes, so that matches decodes
 * and lowers only the files that pass it. The constructor lowers the text once and keeps either
 * its longest ASCII run or the forms of its first character. mayMatch looks for those bytes, and
 * matches then passes the file on to thumbMatches.
 */
#include "store/ThumbMatcher.h"

#include "store/ThumbSearch.h"

#include <QChar>
#include <algorithm>
#include <array>

namespace tc {
namespace {

constexpr char32_t kKelvinSign = 0x212A;
constexpr char32_t kCapitalIWithDot = 0x0130;
constexpr char32_t kCombiningDotAbove = 0x0307;
constexpr char32_t kReplacement = 0xFFFD;

// Lowers A–Z only. Every byte of a multi-byte UTF-8 character is 128 or above and stays as it is,
// so it never equals an ASCII letter.
constexpr std::array<unsigned char, 256> kAsciiLower = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = (b >= 'A' && b <= 'Z') ? (unsigned char)(b - 'A' + 'a') : (unsigned char)(b);
    return table;
}();

QByteArray utf8Of(char32_t c)
{
    return QString::fromUcs4(&c, 1).toUtf8();
}

// `lowerRun` (lower-case ASCII) in `bytes`, ASCII letters in any case.
bool containsAsciiFolded(QByteArrayView bytes, const QByteArray& lowerRun)
{
    const auto fold = [](char a, char b) { return kAsciiLower[(unsigned char)a] == (unsigned char)b; };
    return std::search(bytes.begin(), bytes.end(), lowerRun.begin(), lowerRun.end(), fold) != bytes.end();
}

// Every character that QString::toLower turns into one holding `c`.
QList<QByteArray> formsLoweringTo(char32_t c)
{
    QList<QByteArray> forms{utf8Of(c)};
    // This full scan of code points runs once, in the constructor, and only for a text with no
    // ASCII.
    for (char32_t other = 0; other <= QChar::LastValidCodePoint; ++other)
        if (other != c && QChar::toLower(other) == c && !QChar::isSurrogate(other))
            forms.append(utf8Of(other));
    // The one character whose lower case is two: 'i' and a combining dot.
    if (c == kCombiningDotAbove)
        forms.append(utf8Of(kCapitalIWithDot));
    return forms;
}

} // namespace

ThumbMatcher::ThumbMatcher(const QString& text) : loweredText_(text.toLower())
{
    const QList<uint> chars = loweredText_.toUcs4();
    if (chars.isEmpty() || chars.contains(uint(kReplacement))) {
        anyFile_ = true;
        return;
    }
    qsizetype best = 0, bestLength = 0;
    // Example: for 日本abc漢de, the runs are "", "", "abc" and "de", so abc, which starts at index 2,
    // is kept.
    for (qsizetype start = 0; start < chars.size();) {
        qsizetype end = start;
        while (end < chars.size() && chars[end] < 128)
            ++end;
        if (end - start > bestLength) {
            best = start;
            bestLength = end - start;
        }
        start = end + 1;
    }
    for (qsizetype i = best; i < best + bestLength; ++i)
        asciiRun_.append(char(chars[i]));
    runHasKOrI_ = asciiRun_.contains('k') || asciiRun_.contains('i');
    if (asciiRun_.isEmpty())
        firstCharForms_ = formsLoweringTo(char32_t(chars.first()));
}

bool ThumbMatcher::mayMatch(QByteArrayView thumb) const
{
    if (anyFile_)
        return true;
    if (!asciiRun_.isEmpty()) {
        if (containsAsciiFolded(thumb, asciiRun_))
            return true;
        // A 'k' or 'i' in the run may come from the Kelvin sign or the dotted capital I, so a file
        // holding either one passes.
        return runHasKOrI_ && (thumb.contains(utf8Of(kKelvinSign)) || thumb.contains(utf8Of(kCapitalIWithDot)));
    }
    return std::any_of(firstCharForms_.begin(), firstCharForms_.end(),
                       [&](const QByteArray& form) { return thumb.contains(form); });
}

bool ThumbMatcher::matches(const QByteArray& thumb) const
{
    return mayMatch(thumb) && thumbMatches(thumb, loweredText_);
}

} // namespace tc
