/*
 * Builds a framed help panel of two plain labels. It fills them either on request or from a
 * control-to-help table, filtering each listed control for pointer entry. Table entries are
 * remembered by address, so showing the same entry twice redraws nothing; text given directly
 * forgets that address.
 */
#include "views/widgets/QuickHelpPanel.h"

#include "views/widgets/PlainLabel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tc {

QuickHelpPanel::QuickHelpPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HelpFrame"));
    setFrameShape(QFrame::Box);
    title_ = new PlainLabel(this);
    title_->setObjectName(QStringLiteral("HelpLabel0"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_ = new PlainLabel(this);
    text_->setObjectName(QStringLiteral("HelpLabel1"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QuickHelpPanel::QuickHelpPanel(QWidget* parent, int textLines) : QuickHelpPanel(parent)
{
    // Room for textLines lines of the label's font: with a 15-pixel line and 4 lines, at least 60
    // pixels.
    text_->setMinimumHeight(text_->fontMetrics().height() * textLines);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(text_, 1);
}

QuickHelpPanel::QuickHelpPanel(QWidget* parent, const QRect& title, const QRect& text) : QuickHelpPanel(parent)
{
    title_->setGeometry(title);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setGeometry(text);
}

void QuickHelpPanel::showHelp(const QString& title, const QString& text)
{
    // Forgetting the table entry makes the next table entry draw, even one that was shown before
    // this text.
    shown_ = nullptr;
    title_->setText(title);
    text_->setText(text);
}

void QuickHelpPanel::showHelp(const HelpText& help)
{
    if (&help == shown_)
        return; // still the same entry: nothing to redraw
    showHelp(QString::fromLatin1(help.title), QString::fromLatin1(help.text));
    shown_ = &help;
}

void QuickHelpPanel::explain(QWidget* control, const HelpText& help)
{
    explain(control, [&help]() -> const HelpText& { return help; });
}

void QuickHelpPanel::explain(QWidget* control, std::function<const HelpText&()> help)
{
    // The pointer enters the child label under it, not the frame, so explaining the panel
    // registers both labels as well.
    const QList<QWidget*> controls =
        control == this ? QList<QWidget*>{this, title_, text_} : QList<QWidget*>{control};
    for (QWidget* c : controls) {
        // A control explained again keeps only its latest help.
        helpOf_.insert(c, help);
        c->installEventFilter(this);
    }
}

void QuickHelpPanel::showHelpOf(QObject* control)
{
    const auto help = helpOf_.constFind(control);
    if (help != helpOf_.cend())
        showHelp((*help)());
}

bool QuickHelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
        showHelpOf(watched);
    return QFrame::eventFilter(watched, event);
}

} // namespace tc
