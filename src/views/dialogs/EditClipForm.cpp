/*
 * Builds the modal clip edit dialog from a ClipEdit's content and passes the user's answer back to
 * ClipEdit::save. A stacked layout holds two plain text boxes, one normal and one in a large font,
 * and a white frame for pictures. textBox() picks the box that matches edit_.largeFont(), and
 * useLargeFont carries the text across when that choice changes. Key events from every focusable
 * child go through eventFilter into takeKey. takeKey takes Escape anywhere and Enter in the name
 * box, and acts on their release. The dialog closes by accepting only when save() succeeds.
 */
#include "views/dialogs/EditClipForm.h"

#include "capture/PictureFit.h"
#include "clipedit/ClipEdit.h"
#include "store/ClipThumbFile.h"
#include "views/dialogs/ColourButtons.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QuickHelpPanel.h"
#include "views/widgets/Utf8LengthValidator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tc {

namespace {

const HelpText kNameHelp{"Clip Name",
    "Edit the clip name here.\r\n\r\n"
    "The clip name is what is shown in the main window. Editing the clip name does not alter the clip itself."};
const HelpText kTextHelp{"Text Clip",
    "Edit or create a text clip here.\r\n\r\n"
    "NOTE: This is a plain text editor. If you edit a clip from your word processor, you will lose any font size, "
    "formatting or embedded graphics."};
const HelpText kPictureHelp{"Graphic Clip", "Cannot be edited here..\r\n\r\nUse clip name and color options.\r\n\r\n"};
const HelpText kColourHelp{"Clip Name Color", "Select color to highlight the clip name."};
const HelpText kHelpPanelHelp{"Quick Help", "Shows help for the item the mouse is over."};

// The stacked area is fixed at this size, and pictures are fitted into it.
constexpr QSize kTextAreaSize(440, 240); // pixels
constexpr double kLargeFontPoints = 9.6;
const QColor kHelpPanelColour(255, 255, 225);
constexpr int kHelpTextLines = 6;

QPushButton* commandButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false); // Enter belongs to the text box and the name box
    return button;
}

} // namespace

EditClipForm::EditClipForm(ClipEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit)
{
    setWindowTitle(QString::fromLatin1(kClipEditCaption));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const ClipEditContent& content = edit_.content();

    largeFont_ = new QCheckBox(QStringLiteral("Use Large Font"), this);
    largeFont_->setObjectName(QStringLiteral("BoldCheck"));
    largeFont_->setChecked(edit_.largeFont());
    // A picture has no text to size, so the font choice is disabled for picture clips.
    largeFont_->setEnabled(!content.pictureClip);
    connect(largeFont_, &QCheckBox::toggled, this, &EditClipForm::useLargeFont);

    auto* nameLabel = new PlainLabel(QStringLiteral("Clip Name"), this);
    name_ = new QLineEdit(content.name, this);
    name_->setObjectName(QStringLiteral("ClipName"));
    // The name is limited in characters here, and the validator is given the same kTrailerNameSize
    // limit.
    name_->setMaxLength(kTrailerNameSize);
    name_->setValidator(new Utf8LengthValidator(int(kTrailerNameSize), name_));
    auto* colourLabel = new PlainLabel(QStringLiteral("Clip Highlight Color"), this);

    auto* saveButton = commandButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("SaveBtn"));
    auto* cancelButton = commandButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    connect(saveButton, &QPushButton::clicked, this, &EditClipForm::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The builders run before the layout and the help wiring below, which use texts_,
    // pictureArea_, image_, colours_ and help_.
    QWidget* textArea = buildTextArea();
    QWidget* colourButtons = buildColourButtons();
    buildHelpPanel();

    auto* side = new QVBoxLayout;
    side->addWidget(largeFont_);
    side->addSpacing(8);
    side->addWidget(nameLabel);
    side->addWidget(name_);
    side->addSpacing(8);
    side->addWidget(colourLabel);
    side->addWidget(colourButtons);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    side->addLayout(buttons);

    auto* top = new QHBoxLayout;
    top->addWidget(textArea, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(help_);

    help_->explain(name_, kNameHelp);
    help_->explain(nameLabel, kNameHelp);
    // Both the box and its viewport are explained, since the mouse over the text is really over
    // the viewport.
    for (QPlainTextEdit* box : texts_) {
        help_->explain(box, kTextHelp);
        help_->explain(box->viewport(), kTextHelp);
    }
    help_->explain(pictureArea_, kPictureHelp);
    help_->explain(image_, kPictureHelp);
    help_->explain(colourLabel, kColourHelp);
    for (QAbstractButton* button : colours_->buttons())
        help_->explain(button, kColourHelp);
    help_->explain(help_, kHelpPanelHelp);
    help_->showHelp(kHelpPanelHelp);

    // The text boxes and the name box keep their key releases: Escape is taken before them.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);

    // Sized once to fit its layout, then fixed at that size.
    adjustSize();
    setFixedSize(size());
    // Centred on the screen the dialog is on, when Qt reports one.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    showPicture();
    giveFirstFocus();
}

QWidget* EditClipForm::buildTextArea()
{
    auto* area = new QWidget(this);
    area->setFixedSize(kTextAreaSize);
    textArea_ = new QStackedLayout(area);
    // The large font is the system's general font with a sans-serif hint at 9.6 points. Only
    // texts_[1] gets it; texts_[0] keeps the default font.
    QFont large = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    large.setStyleHint(QFont::SansSerif);
    large.setPointSizeF(kLargeFontPoints);
    for (int i = 0; i < 2; ++i) {
        texts_[i] = new QPlainTextEdit(area);
        texts_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        texts_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        texts_[i]->setTabChangesFocus(false);
        textArea_->addWidget(texts_[i]);
    }
    texts_[1]->setFont(large);
    textBox()->setPlainText(edit_.content().text);
    // The text read back from the box can differ from the loaded text in its line breaks. save
    // compares against this copy.
    shownText_ = textBox()->toPlainText();

    pictureArea_ = new QFrame(area);
    pictureArea_->setObjectName(QStringLiteral("Picture1"));
    QPalette white = pictureArea_->palette();
    white.setColor(QPalette::Window, Qt::white);
    pictureArea_->setPalette(white);
    pictureArea_->setAutoFillBackground(true);
    image_ = new PlainLabel(pictureArea_);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setScaledContents(true);
    textArea_->addWidget(pictureArea_);
    // A picture clip shows the frame; a text clip shows the box for the current font choice.
    textArea_->setCurrentWidget(edit_.content().pictureClip ? static_cast<QWidget*>(pictureArea_) : textBox());
    return area;
}

QWidget* EditClipForm::buildColourButtons()
{
    colours_ = new QButtonGroup(this);
    QWidget* panel = colourButtonGrid(this, colours_);
    // button(id) returns null for an id with no button. An out-of-range colourButton then leaves
    // no button pressed, and save sends -1.
    if (QAbstractButton* pressed = colours_->button(edit_.content().colourButton))
        pressed->setChecked(true);
    // The colour buttons never take the focus, so after a click the focus goes to the name box.
    connect(colours_, &QButtonGroup::idClicked, this, [this] { name_->setFocus(); });
    return panel;
}

void EditClipForm::buildHelpPanel()
{
    help_ = new QuickHelpPanel(this, kHelpTextLines);
    QPalette yellow = help_->palette();
    yellow.setColor(QPalette::Window, kHelpPanelColour);
    help_->setPalette(yellow);
    help_->setAutoFillBackground(true);
}

void EditClipForm::showPicture()
{
    const QImage& picture = edit_.content().picture;
    if (!edit_.content().pictureClip)
        return;
    // The label is placed on the fitted rectangle, and setScaledContents stretches the picture to
    // that rectangle.
    const PictureBox box = fitPictureInBox(picture.size(), kTextAreaSize);
    image_->setGeometry(box.left, box.top, box.width, box.height);
    image_->setPixmap(QPixmap::fromImage(picture));
}

void EditClipForm::giveFirstFocus()
{
    // A new slot starts in the text box. An existing clip starts with its name selected, so typing
    // replaces the name.
    if (edit_.content().newSlot) {
        textBox()->setFocus();
        return;
    }
    name_->setFocus();
    name_->selectAll();
}

QPlainTextEdit* EditClipForm::textBox() const
{
    return texts_[edit_.largeFont() ? 1 : 0];
}

void EditClipForm::useLargeFont(bool large)
{
    // The box is looked up both before and after the change, because textBox() follows
    // edit_.largeFont().
    QPlainTextEdit* from = textBox();
    edit_.setLargeFont(large);
    QPlainTextEdit* to = textBox();
    // The same box means there is nothing to carry over.
    if (to == from)
        return;
    // Only the text moves across. setPlainText starts the new box's undo history afresh.
    to->setPlainText(from->toPlainText());
    textArea_->setCurrentWidget(to);
    to->setFocus();
}

void EditClipForm::save()
{
    const QString typed = textBox()->toPlainText();
    ClipEditAnswer answer;
    // The box gives its own line breaks back; untouched text must stay the loaded one.
    answer.text = typed == shownText_ ? edit_.content().text : typed;
    answer.name = name_->text();
    // This is -1 when no colour button is pressed.
    answer.colourButton = colours_->checkedId();
    // If save refuses the answer, the dialog stays open with everything the user typed.
    if (edit_.save(answer))
        accept();
}

bool EditClipForm::takeKey(QObject* receiver, QKeyEvent* key)
{
    // Auto-repeated releases do not count, so holding Escape or Enter acts once, on the real
    // release.
    const bool release = key->type() == QEvent::KeyRelease && !key->isAutoRepeat();
    // Both keys act on their release, so that the release cannot reach the main window.
    if (key->key() == Qt::Key_Escape) {
        if (release)
            reject();
        // The press is consumed too, so QDialog never rejects on the press and no other handler
        // sees the key.
        return true;
    }
    // Only the name box is affected; Enter in a text box still starts a new line.
    if (receiver == name_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (release)
            save();
        return true;
    }
    return false;
}

bool EditClipForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type check is made before the cast, so only key events reach takeKey.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && takeKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void EditClipForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the dialog itself, rather than a filtered child, follow the same rules.
    if (!takeKey(this, event))
        QDialog::keyPressEvent(event);
}

void EditClipForm::keyReleaseEvent(QKeyEvent* event)
{
    if (!takeKey(this, event))
        QDialog::keyReleaseEvent(event);
}

} // namespace tc
