/*
 * Builds the "column full" reminder with three buttons. Each button stores its ReminderChoice in
 * choice_ and accepts the dialog, so the caller reads choice() after exec.
 */
#include "dialogs/RemindForm.h"

#include "dialogs/CentredLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {

RemindForm::RemindForm(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    // The title bar shows no close button, so the dialog is closed by one of the three buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centredLabel(QStringLiteral("The multi-cliboard is now full."), this));
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, ReminderChoice> choices[] = {
        {"Go to Zarn", ReminderChoice::GoToMainWindow},
        {"OK", ReminderChoice::Ok},
        {"Turn off this reminder", ReminderChoice::TurnOffReminder},
    };
    for (const auto& [caption, choice] : choices) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        // The binding is copied into the capture (choice = choice) because a structured binding
        // cannot be captured directly in C++17.
        connect(button, &QPushButton::clicked, this, [this, choice = choice] {
            choice_ = choice;
            accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The size is fixed to the layout's preferred size.
    setFixedSize(sizeHint());
}

} // namespace tc
