#include "dialogs/MessageBoxNotice.h"

#include <QMessageBox>

namespace tc {

void MessageBoxNotice::message(const QString& title, const QString& text)
{
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
}

} // namespace tc
