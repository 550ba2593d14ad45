/*
 * Builds the bulk-paste spacing dialog and feeds the keys the user presses into a SpacingRecorder,
 * which works on the same SpacingState. The Record button clears the shown keys, sets recording_
 * and moves the focus to an off-screen widget. That widget's event filter hands each press and
 * release to the recorder, and after every release the display is redrawn from spacing_.display.
 * The strip check box writes spacing_.strip the moment it changes. Paste accepts the dialog and
 * Cancel rejects it. A QuickHelpPanel explains each control; the Record button's text changes once
 * recording has begun.
 */
#include "views/dialogs/BulkForm.h"

#include "views/widgets/PlainLabel.h"
#include "views/widgets/QuickHelpPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {

namespace {

const HelpText kStripHelp{"Text Stripping Option",
    "Check to paste only the plain text from the clips, discarding any font size, color or graphic content."};
const HelpText kHelpAreaHelp{"Quick Help", "Shows help for the item that the mouse is over.\r\n"};
const HelpText kCancelHelp{"Cancel Button", "Exits without pasting but retains the current spacing keys for next time.\r\n"};
const HelpText kPasteHelp{"Paste Button", "Pastes all clips, spacing them with the keys shown above.\r\n"};
const HelpText kExamplesHelp{"Clip Spacing Keys - Examples",
    "Use ENTER ENTER - To start a new paragraph with each clip in a word processor.\r\n"
    "Use TAB - To paste each clip into the next field in a data base.\r\n"
    "Use DOWN Arrow - To paste each clip into the next line of a table or spread sheet.\r\n"};
const HelpText kRecordHelp{"Record Button",
    "Click to clear the current spacing keys then type the keys you want\r\n\r\n"
    "To record keys like Enter, Tab or the arrows, hit the key. Do not type the name of the key."};

// Out of the visible area, yet able to take the keyboard focus.
QWidget* hiddenFocusTarget(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setFocusPolicy(Qt::StrongFocus);
    // At negative coordinates inside the dialog, the widget is never drawn where the user can see
    // it. StrongFocus still lets it hold the keyboard focus.
    widget->setGeometry(-100, -100, 10, 10);
    return widget;
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false); // Enter is a key to record, never a click
    return b;
}

constexpr int kHelpTextLines = 8;

} // namespace

BulkForm::BulkForm(const QString& title, SpacingState& spacing, QWidget* parent)
    : QDialog(parent), spacing_(spacing), recorder_(spacing)
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    intro_ = new PlainLabel(QStringLiteral("The current clip spacing keystrokes are:-"), this);
    // spacing_.display is read as text in the local 8-bit encoding, here and after each recorded
    // release.
    display_ = new PlainLabel(QString::fromLocal8Bit(spacing_.display), this);
    display_->setObjectName(QStringLiteral("Display"));
    display_->setFrameShape(QFrame::Box);
    display_->setWordWrap(true);
    // At least two lines high, so that a longer key list wraps inside the box.
    display_->setMinimumHeight(display_->fontMetrics().height() * 2);
    record_ = button(QStringLiteral("Record New Keystrokes"), this);
    strip_ = new QCheckBox(QStringLiteral("Paste with Text Stripping"), this);
    // strip is an integer: only 1 checks the box, and any other value leaves it clear.
    strip_->setChecked(spacing_.strip == 1);
    paste_ = button(QStringLiteral("Paste"), this);
    cancel_ = button(QStringLiteral("Cancel"), this);

    help_ = new QuickHelpPanel(this, kHelpTextLines);
    help_->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro_);
    layout->addWidget(display_);
    layout->addWidget(record_);
    layout->addWidget(strip_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(paste_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(help_);

    // keyCatcher_ gets keys only after startRecording focuses it. focusHolder_ takes the focus at
    // the start so that no button or check box begins with it.
    keyCatcher_ = hiddenFocusTarget(QStringLiteral("Text1"), this);
    focusHolder_ = hiddenFocusTarget(QStringLiteral("FocusHolder"), this);
    focusHolder_->setFocus();

    connect(record_, &QPushButton::clicked, this, &BulkForm::startRecording);
    connect(paste_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // A click would leave the focus on the check box, so it is moved back to focusHolder_. The
    // choice is written into spacing_ at once, so it stays even after Cancel.
    connect(strip_, &QCheckBox::toggled, this, [this](bool checked) {
        focusHolder_->setFocus();
        spacing_.strip = checked ? 1 : 0;
    });

    help_->explain(strip_, kStripHelp);
    help_->explain(cancel_, kCancelHelp);
    help_->explain(paste_, kPasteHelp);
    help_->explain(intro_, kExamplesHelp);
    help_->explain(display_, kExamplesHelp);
    // While recording, the button explains the keys to type instead of itself.
    help_->explain(record_, [this]() -> const HelpText& { return recording_ ? kExamplesHelp : kRecordHelp; });
    help_->explain(help_, kHelpAreaHelp);
    // The panel starts by explaining itself.
    help_->showHelpOf(help_);
    keyCatcher_->installEventFilter(this);
    // Only the width is fixed, at one and a half times the preferred width; for example, 300
    // pixels becomes 450.
    setFixedWidth(sizeHint().width() * 3 / 2);
}

void BulkForm::startRecording()
{
    // recording_ is never cleared in this file, so from here on the Record button's help shows the
    // examples.
    recording_ = true;
    recorder_.start();
    // The display stays empty until the first recorded key is released.
    display_->clear();
    keyCatcher_->setFocus();
    // The help panel shows the button's new text at once only if the mouse is still over the
    // button.
    if (record_->underMouse())
        help_->showHelpOf(record_);
}

bool BulkForm::recordKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape)
        return false; // the dialog's own: it cancels
    // Auto-repeats are dropped and still consumed, so holding a key records it only once.
    if (!key->isAutoRepeat()) {
        const RecordedKey recorded = recordedKey(key->key(), key->text(), key->modifiers());
        // Presses and releases reach the recorder separately. The display is refreshed only on a
        // release, from what the recorder left in spacing_.display.
        if (event->type() == QEvent::KeyPress) {
            recorder_.keyPressed(recorded);
        } else {
            recorder_.keyReleased(recorded);
            display_->setText(QString::fromLocal8Bit(spacing_.display));
        }
    }
    // Every other key event is consumed here, so keyCatcher_ itself never acts on it.
    return true;
}

bool BulkForm::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are taken before the widget sees them, so Tab and Shift+Tab are recorded instead
    // of moving the focus, and their release arrives here like any other.
    if (watched == keyCatcher_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return recordKey(event);
    return QDialog::eventFilter(watched, event);
}

} // namespace tc
