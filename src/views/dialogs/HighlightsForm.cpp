/*
 * Edits a HighlightChoice through a modal dialog: a name box, bold and italic boxes, a colour grid
 * and an OK button, all loaded from the choice. ok() is the only place that writes the choice
 * back, reached by the button or by releasing Enter, whether the dialog or the name box has the
 * focus. Clicks on the check boxes and colours move the focus to a hidden holder at the bottom.
 */
#include "views/dialogs/HighlightsForm.h"

#include "store/ClipThumbFile.h"
#include "store/NameFiles.h"
#include "views/dialogs/ColourButtons.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/Utf8LengthValidator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tc {

HighlightsForm::HighlightsForm(HighlightChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice)
{
    setModal(true); // before the first show, which makes it modal
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);

    // Zero size, so it takes the focus without showing.
    focusHolder_ = new QWidget(this);
    focusHolder_->setFixedSize(0, 0);
    focusHolder_->setFocusPolicy(Qt::StrongFocus);

    name_ = new QLineEdit(choice.name, this);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setMaxLength(kHighlightNameLength);
    // Thirty characters of another script can be more bytes than the name file keeps.
    name_->setValidator(new Utf8LengthValidator(int(kNameFieldSize), name_));
    name_->installEventFilter(this);
    layout->addWidget(name_);

    bold_ = new QCheckBox(QStringLiteral(" Bold"), this);
    bold_->setObjectName(QStringLiteral("BoldCheck"));
    bold_->setChecked(choice.bold);
    italic_ = new QCheckBox(QStringLiteral("Italic"), this);
    italic_->setObjectName(QStringLiteral("ItalicCheck"));
    italic_->setChecked(choice.italic);
    for (QCheckBox* box : {bold_, italic_}) {
        connect(box, &QCheckBox::clicked, this, &HighlightsForm::parkFocus);
        layout->addWidget(box);
    }

    layout->addWidget(new PlainLabel(QStringLiteral("Background Color"), this));
    colours_ = new QButtonGroup(this);
    layout->addWidget(colourButtonGrid(this, colours_));
    // Checks the button whose index matches the choice's colour; with no match none is checked,
    // and ok() then keeps the colour the choice had. Button ids are used as indexes into
    // kHighlightColours, both here and in ok().
    for (int index = 0; index < int(kHighlightColours.size()); ++index)
        if (kHighlightColours[size_t(index)] == choice.colour) {
            colours_->button(index)->setChecked(true);
            break;
        }
    connect(colours_, &QButtonGroup::idClicked, this, &HighlightsForm::parkFocus);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    okButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &HighlightsForm::ok);
    layout->addWidget(okButton);
    layout->addWidget(focusHolder_);
    // Fixed to the size the layout asks for once every widget is in.
    setFixedSize(sizeHint());
}

bool HighlightsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the name box selects its whole text, ready to be typed over.
    if (watched == name_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, name_, &QLineEdit::selectAll);
    // The name box keeps its key releases to itself; Enter there is "OK" too.
    if (watched == name_ && event->type() == QEvent::KeyRelease)
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
    // The event still goes on to the name box, so its own handling is untouched.
    return QDialog::eventFilter(watched, event);
}

void HighlightsForm::keyPressEvent(QKeyEvent* event)
{
    // Enter acts when released; Esc closes as the close box does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void HighlightsForm::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are ignored, so holding Enter accepts once; other keys do nothing here.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        ok();
}

void HighlightsForm::ok()
{
    choice_.bold = bold_->isChecked();
    choice_.italic = italic_->isChecked();
    // checkedId() is -1 when no colour is checked.
    if (colours_->checkedId() >= 0)
        choice_.colour = kHighlightColours[size_t(colours_->checkedId())];
    choice_.name = name_->text();
    // accept() comes only after every field is written, so the caller reads a complete choice.
    accept();
}

void HighlightsForm::parkFocus()
{
    focusHolder_->setFocus();
}

} // namespace tc
