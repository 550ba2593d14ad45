#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tc {

// thumbMatches for one text over many companion files, without decoding each of them: a
// look at the raw bytes first passes over every file that cannot hold the text, and only the
// rest are decoded and compared as thumbMatches does. The look can only let through too much,
// never too little, so the answer is always thumbMatches's own.
class ThumbMatcher {
public:
    explicit ThumbMatcher(const QString& text);

    [[nodiscard]] bool matches(const QByteArray& thumb) const;
    // Whether the raw bytes may hold the text; false only when thumbMatches is false too.
    [[nodiscard]] bool mayMatch(QByteArrayView thumb) const;

private:
    QString loweredText_;
    // The longest run of ASCII characters of the lowered text, found in any ASCII case: an
    // ASCII character of a decoded and lowered text comes from that byte in either case,
    // but for 'k' and 'i', which the Kelvin sign and the dotted capital I also lower to.
    QByteArray asciiRun_;
    bool runHasKOrI_ = false;
    // Without ASCII: the UTF-8 forms of every character that lowers to the text's first one.
    QList<QByteArray> firstCharForms_;
    // Nothing in the bytes rules the text out (it holds the replacement character, which
    // any malformed byte decodes to).
    bool anyFile_ = false;
};

} // namespace tc
