#include "views/dialogs/BulkForm.h"

#include "views/widgets/PlainLabel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {

struct BulkForm::QuickHelp {
    const char* heading;
    const char* text;
};

namespace {

using QuickHelp = BulkForm::QuickHelp;

const QuickHelp kStripHelp{"Text Stripping Option",
    "Check to paste only the plain text from the clips, discarding any font size, color or graphic content."};
const QuickHelp kHelpAreaHelp{"Quick Help", "Shows help for the item that the mouse is over.\r\n"};
const QuickHelp kCancelHelp{"Cancel Button", "Exits without pasting but retains the current spacing keys for next time.\r\n"};
const QuickHelp kPasteHelp{"Paste Button", "Pastes all clips, spacing them with the keys shown above.\r\n"};
const QuickHelp kExamplesHelp{"Clip Spacing Keys - Examples",
    "Use ENTER ENTER - To start a new paragraph with each clip in a word processor.\r\n"
    "Use TAB - To paste each clip into the next field in a data base.\r\n"
    "Use DOWN Arrow - To paste each clip into the next line of a table or spread sheet.\r\n"};
const QuickHelp kRecordHelp{"Record Button",
    "Click to clear the current spacing keys then type the keys you want\r\n\r\n"
    "To record keys like Enter, Tab or the arrows, hit the key. Do not type the name of the key."};

// Out of the visible area, yet able to take the keyboard focus.
QWidget* hiddenFocusTarget(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setGeometry(-100, -100, 10, 10);
    return widget;
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false); // Enter is a key to record, never a click
    return b;
}

} // namespace

BulkForm::BulkForm(const QString& title, SpacingState& spacing, QWidget* parent)
    : QDialog(parent), spacing_(spacing), recorder_(spacing)
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    intro_ = new PlainLabel(QStringLiteral("The current clip spacing keystrokes are:-"), this);
    display_ = new PlainLabel(QString::fromLocal8Bit(spacing_.display), this);
    display_->setObjectName(QStringLiteral("Display"));
    display_->setFrameShape(QFrame::Box);
    display_->setWordWrap(true);
    display_->setMinimumHeight(display_->fontMetrics().height() * 2);
    record_ = button(QStringLiteral("Record New Keystrokes"), this);
    strip_ = new QCheckBox(QStringLiteral("Paste with Text Stripping"), this);
    strip_->setChecked(spacing_.strip == 1);
    paste_ = button(QStringLiteral("Paste"), this);
    cancel_ = button(QStringLiteral("Cancel"), this);

    auto* helpFrame = new QFrame(this);
    helpFrame->setFrameShape(QFrame::StyledPanel);
    helpArea_ = helpFrame;
    helpHeading_ = new PlainLabel(helpFrame);
    helpHeading_->setObjectName(QStringLiteral("HelpLabel0"));
    QFont bold = helpHeading_->font();
    bold.setBold(true);
    helpHeading_->setFont(bold);
    helpText_ = new PlainLabel(helpFrame);
    helpText_->setObjectName(QStringLiteral("HelpLabel1"));
    helpText_->setWordWrap(true);
    helpText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpText_->setMinimumHeight(helpText_->fontMetrics().height() * 8);
    auto* helpLayout = new QVBoxLayout(helpFrame);
    helpLayout->addWidget(helpHeading_);
    helpLayout->addWidget(helpText_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro_);
    layout->addWidget(display_);
    layout->addWidget(record_);
    layout->addWidget(strip_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(paste_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(helpFrame);

    keyCatcher_ = hiddenFocusTarget(QStringLiteral("Text1"), this);
    focusHolder_ = hiddenFocusTarget(QStringLiteral("FocusHolder"), this);
    focusHolder_->setFocus();

    connect(record_, &QPushButton::clicked, this, &BulkForm::startRecording);
    connect(paste_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(strip_, &QCheckBox::toggled, this, [this](bool checked) {
        focusHolder_->setFocus();
        spacing_.strip = checked ? 1 : 0;
    });

    const QList<QWidget*> pointable{intro_, display_, record_, paste_, cancel_, strip_, helpArea_};
    for (QWidget* control : pointable)
        control->installEventFilter(this);
    keyCatcher_->installEventFilter(this);
    showHelpFor(helpArea_);
    setFixedWidth(sizeHint().width() * 3 / 2);
}

const BulkForm::QuickHelp& BulkForm::helpFor(QObject* control) const
{
    if (control == strip_)
        return kStripHelp;
    if (control == cancel_)
        return kCancelHelp;
    if (control == paste_)
        return kPasteHelp;
    if (control == record_ && !recording_)
        return kRecordHelp;
    if (control == intro_ || control == display_ || control == record_)
        return kExamplesHelp;
    return kHelpAreaHelp;
}

void BulkForm::showHelpFor(QObject* control)
{
    const QuickHelp& help = helpFor(control);
    if (&help == shownHelp_)
        return;
    shownHelp_ = &help;
    helpHeading_->setText(QString::fromLatin1(help.heading));
    helpText_->setText(QString::fromLatin1(help.text));
}

void BulkForm::startRecording()
{
    recording_ = true;
    recorder_.start();
    display_->clear();
    keyCatcher_->setFocus();
    if (record_->underMouse())
        showHelpFor(record_);
}

bool BulkForm::recordKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape)
        return false; // the dialog's own: it cancels
    if (!key->isAutoRepeat()) {
        const RecordedKey recorded = recordedKey(key->key(), key->text(), key->modifiers());
        if (event->type() == QEvent::KeyPress) {
            recorder_.keyPressed(recorded);
        } else {
            recorder_.keyReleased(recorded);
            display_->setText(QString::fromLocal8Bit(spacing_.display));
        }
    }
    return true;
}

bool BulkForm::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are taken before the widget sees them, so Tab and Shift+Tab are recorded instead
    // of moving the focus, and their release arrives here like any other.
    if (watched == keyCatcher_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return recordKey(event);
    if (event->type() == QEvent::Enter)
        showHelpFor(watched);
    return QDialog::eventFilter(watched, event);
}

} // namespace tc
