#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tc::test {

// Types `text` into `box` a character at a time, as a keyboard of any script would; QTest's
// key clicks know only Latin-1.
inline void typeInto(QWidget* box, const QString& text)
{
    for (const char32_t character : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&character, 1));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace tc::test
