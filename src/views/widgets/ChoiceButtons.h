#pragma once
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

namespace tc {

// A row of buttons along the bottom of a notice: each one records its choice in `chosen`
// and closes the dialog.
template <typename Choice>
QHBoxLayout* choiceButtons(QDialog* dialog, std::initializer_list<std::pair<QString, Choice>> choices, Choice& chosen)
{
    auto* row = new QHBoxLayout;
    for (const auto& [caption, choice] : choices) {
        auto* button = new QPushButton(caption, dialog);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, &chosen, choice = choice] {
            chosen = choice;
            dialog->accept();
        });
        row->addWidget(button);
    }
    return row;
}

} // namespace tc
