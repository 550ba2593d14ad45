/*
 * Builds the modal "On Top Mode" notice: a heading, two wrapped explanations and a row of two
 * choice buttons, stacked in one vertical layout, with choice_ handed to the buttons to record the
 * pick.
 */
#include "views/dialogs/FormFill.h"

#include "views/widgets/CentredLabel.h"
#include "views/widgets/ChoiceButtons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tc {
namespace {

// Fixing the width lets a wrapped label report the height its text needs at that width.
constexpr int kTextWidthPixels = 300;

QLabel* wrappedText(const QString& text, QWidget* parent)
{
    QLabel* label = centredLabel(text, parent, false);
    label->setWordWrap(true);
    label->setFixedWidth(kTextWidthPixels);
    return label;
}

} // namespace

FormFill::FormFill(const QString& title, QWidget* parent) : QDialog(parent)
{
    // Modal, so the user answers before going back to the other windows.
    setModal(true);
    setWindowTitle(title);
    // A title bar without buttons; kept above the working program like the floating column.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));
    setPalette(red);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centredLabel(QStringLiteral("On Top Mode"), this));
    layout->addWidget(wrappedText(QStringLiteral("This column remains on top of your working application so that "
                                                 "you can paste multiple times without having to re-activate."),
                                  this));
    layout->addWidget(wrappedText(
        QStringLiteral("To go back to the main display, click on the column header again."), this));
    layout->addLayout(choiceButtons<OnTopNoticeChoice>(this,
        {{QStringLiteral("Close"), OnTopNoticeChoice::Close},
         {QStringLiteral("Don't show this again"), OnTopNoticeChoice::DontShowAgain}},
        choice_));
    // Fixed to the size the full layout asks for, so it is set only after every widget is added.
    setFixedSize(sizeHint());
}

} // namespace tc
