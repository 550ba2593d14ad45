#pragma once
#include <QValidator>

namespace tc {

// Holds a text box to what a fixed-width field of UTF-8 bytes keeps, so that nothing is cut
// when it is stored: what does not fit comes off the characters just typed or pasted (those
// before the cursor), then off the end; never half a character.
class Utf8LengthValidator final : public QValidator {
public:
    Utf8LengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
    State validate(QString& text, int& cursor) const override;

private:
    int maxBytes_;
};

} // namespace tc
