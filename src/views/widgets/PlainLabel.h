#pragma once
#include <QLabel>

namespace tc {

// The program's only kind of label: its text is always shown literally. A plain QLabel guesses
// (Qt::AutoText) and shows anything that looks like markup as rich text, so a clip named
// "<img src=/dev/zero>" would have it read that file as a picture and never answer again.
// Names come from clips, name files and other programs, so no label may guess.
class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget* parent) : PlainLabel(QString(), parent) {}
    PlainLabel(const QString& text, QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
};

} // namespace tc
