#pragma once
#include <QMessageBox>

namespace tc {

// A modal message box whose text is shown literally: the static QMessageBox functions guess
// rich text, and a message may quote a name or path read from a file or a clip.
[[nodiscard]] QMessageBox::StandardButton execPlainMessageBox(QMessageBox::Icon icon, const QString& title,
                                                              const QString& text,
                                                              QMessageBox::StandardButtons buttons);

} // namespace tc
