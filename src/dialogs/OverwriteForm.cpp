/*
 * Builds the borderless red Yes/No dialog that asks whether an existing clip should be
 * overwritten; the answer is kept in overwrite_.
 */
#include "dialogs/OverwriteForm.h"

#include "dialogs/CentredLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {

OverwriteForm::OverwriteForm(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(red);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centredLabel(QStringLiteral("Do you want to overwrite the existing clip ?"), this));
    auto* buttons = new QHBoxLayout;
    for (const bool yes : {true, false}) {
        auto* button = new QPushButton(yes ? QStringLiteral("Yes") : QStringLiteral("No"), this);
        // Both buttons accept the dialog, so only overwrite_ tells Yes from No.
        connect(button, &QPushButton::clicked, this, [this, yes] {
            overwrite_ = yes;
            accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The size is fixed to what the label and buttons need.
    setFixedSize(sizeHint());
}

} // namespace tc
