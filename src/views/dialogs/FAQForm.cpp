/*
 * Builds a fixed-size help window: questions under two headings on the left, five buttons below
 * them, and an answer panel on the right. Each question and button goes through explain(), which
 * maps the widget to its answer and filters its events, so the pointer entering it shows that
 * answer. showHelpWindow keeps at most one window, rebuilding it above a newly active modal
 * dialog.
 */
#include "views/dialogs/FAQForm.h"

#include "actions/HelpActions.h"
#include "core/ApplicationTitle.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QtColour.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace tc {
namespace {

constexpr Colour kAnswerBack = 0x00C0FFFF; // light yellow

// Returns a PlainLabel with its own font made bold, used for the two headings.
QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new PlainLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

FAQForm::FAQForm(App& app, QWidget* parent) : QWidget(parent, Qt::Window), app_(app)
{
    using namespace faqlayout;
    setObjectName(QStringLiteral("FAQForm"));
    setWindowTitle(applicationTitle());
    setFixedSize(kWindow);
    // With three questions under the first heading, the heading sits at 10, they at 32, 54 and 76,
    // faqTop is 98 and the FAQ heading goes at 110.
    const int faqTop = addQuestions(10, QStringLiteral("How do I:-"), howDoIQuestions());
    addQuestions(faqTop + 12, QStringLiteral("FAQ"), faqQuestions());
    for (FaqButton b : {FaqButton::Tour, FaqButton::PictorialHelp, FaqButton::UserForum, FaqButton::EmailSupport,
                        FaqButton::WebSite})
        addButton(b);

    auto* panel = new QFrame(this);
    panel->setGeometry(kAnswerPanel);
    panel->setFrameShape(QFrame::Box);
    paintBackground(panel, kAnswerBack);
    answer_ = new PlainLabel(panel);
    answer_->setObjectName(QStringLiteral("HelpLabel"));
    // Inset 8 pixels on each side, the label is 348 by 384.
    answer_->setGeometry(8, 8, kAnswerPanel.width() - 16, kAnswerPanel.height() - 16);
    answer_->setWordWrap(true);
    answer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Holds the keyboard focus, so that Esc released anywhere reaches the window.
    focusHolder_ = new QWidget(this);
    focusHolder_->setFocusPolicy(Qt::StrongFocus);
    focusHolder_->setGeometry(0, 0, 0, 0);
    focusHolder_->setFocus();
}

int FAQForm::addQuestions(int top, const QString& heading, const QList<FaqQuestion>& questions)
{
    using namespace faqlayout;
    QLabel* title = boldLabel(heading, this);
    title->setGeometry(kLeft, top, kColumnWidth, kLineHeight);
    for (const FaqQuestion& question : questions) {
        top += kLineHeight;
        auto* label = new PlainLabel(question.text, this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(question.number));
        label->setGeometry(kLeft + 8, top, kColumnWidth - 8, kLineHeight);
        explain(label, faqAnswer(question.number));
    }
    return top + kLineHeight;
}

void FAQForm::addButton(FaqButton which)
{
    auto* b = new QPushButton(faqButtonCaption(which), this);
    b->setGeometry(faqlayout::buttonRect(which));
    // Takes no focus, so the focus holder keeps Esc working after a click.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, which] {
        focusHolder_->setFocus();
        faqButtonReleased(app_, which);
    });
    explain(b, faqAnswer(which));
}

void FAQForm::explain(QWidget* item, const QString& answer)
{
    // Dropping each carriage return turns \r\n breaks into \n; explaining a widget twice keeps the
    // later answer.
    answers_.insert(item, QString(answer).remove(QLatin1Char('\r')));
    item->installEventFilter(this);
}

bool FAQForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only reaching another item changes the answer: moving within one redraws nothing.
    if (event->type() == QEvent::Enter && watched != explained_) {
        const auto answer = answers_.constFind(watched);
        if (answer != answers_.cend()) {
            // The answer stays after the pointer leaves, until the pointer enters another
            // registered item.
            answer_->setText(*answer);
            explained_ = watched;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FAQForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        close();
    else
        QWidget::keyReleaseEvent(event);
}

void showHelpWindow(App& app)
{
    // QPointer turns null by itself once the window is deleted, which WA_DeleteOnClose does after
    // a close.
    static QPointer<FAQForm> open;
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal dialog active, the open window is reused whatever its parent.
    if (open && modal && open->parentWidget() != modal) {
        open->close(); // a window below the modal dialog would take no input
        // Deletion after close is deferred, so the pointer is cleared now to build a new window
        // below.
        open = nullptr;
    }
    if (!open) {
        // Parented to the modal dialog, or to nothing when none is active.
        open = new FAQForm(app, modal);
        open->setAttribute(Qt::WA_DeleteOnClose);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        open->move(screen.center() - open->rect().center());
    }
    helpWindowOpened(app);
    open->show();
    open->raise();
    open->activateWindow();
}

} // namespace tc
