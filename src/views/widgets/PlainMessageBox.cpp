/*
 * Runs a stack-owned modal message box whose text is shown as plain text, returning the standard
 * button that closed it.
 */
#include "views/widgets/PlainMessageBox.h"

namespace tc {

QMessageBox::StandardButton execPlainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons);
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace tc
