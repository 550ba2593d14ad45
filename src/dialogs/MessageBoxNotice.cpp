#include "dialogs/MessageBoxNotice.h"

#include "dialogs/PlainMessageBox.h"

namespace tc {

void MessageBoxNotice::message(const QString& title, const QString& text)
{
    // Only OK can be answered, so the answer says nothing.
    (void)execPlainMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok);
}

} // namespace tc
