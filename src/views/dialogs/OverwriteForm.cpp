/*
 * Builds the overwrite prompt: a frameless red panel with a centred question and Yes/No buttons
 * that are handed overwrite_, which starts false.
 */
#include "views/dialogs/OverwriteForm.h"

#include "views/widgets/CentredLabel.h"
#include "views/widgets/ChoiceButtons.h"

#include <QVBoxLayout>

namespace tc {

OverwriteForm::OverwriteForm(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    // Frameless, so there is no title bar or close box.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(red);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centredLabel(QStringLiteral("Do you want to overwrite the existing clip ?"), this));
    layout->addLayout(choiceButtons<bool>(this, {{QStringLiteral("Yes"), true}, {QStringLiteral("No"), false}}, overwrite_));
    // Fixed at the size its label and buttons need.
    setFixedSize(sizeHint());
}

} // namespace tc
