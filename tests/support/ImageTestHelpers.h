/*
 * Loose checks for picture tests: a JPEG's opening bytes, and a colour within tolerance.
 */
#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdlib>

namespace tc::test {

inline bool startsAsJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8");
}

// JPEG at quality 40 moves colours a little.
inline bool closeTo(QRgb actual, QColor expected)
{
    constexpr int kTolerance = 40;
    // Alpha is ignored; red 230 against an expected 255 differs by 25, inside 40.
    return std::abs(qRed(actual) - expected.red()) <= kTolerance
           && std::abs(qGreen(actual) - expected.green()) <= kTolerance
           && std::abs(qBlue(actual) - expected.blue()) <= kTolerance;
}

} // namespace tc::test
