#include "views/widgets/MessageBoxNotice.h"

#include "views/widgets/PlainMessageBox.h"

namespace tc {

void MessageBoxNotice::message(const QString& title, const QString& text)
{
    // Only OK can be answered, so the answer says nothing.
    (void)execPlainMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void MessageBoxNotice::warn(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
    // The text may name a file of the user's: never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->show();
}

} // namespace tc
