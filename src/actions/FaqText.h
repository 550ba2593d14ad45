#pragma once
#include <QList>
#include <QString>

namespace tc {

struct App;

// The help window's buttons, left to right and top to bottom.
enum class FaqButton { Tour, PictorialHelp, UserForum, EmailSupport, WebSite };

// A question of the help window: its number (which keeps its answer) and its text, in the
// order the window lists them.
struct FaqQuestion {
    int number = 0;
    QString text;
};

// The questions under "How do I:-" and under "FAQ".
QList<FaqQuestion> howDoIQuestions();
QList<FaqQuestion> faqQuestions();

QString faqButtonCaption(FaqButton button);

// What the answer panel shows for a question or a button ("\r\n" between lines). Empty for a
// number that is no question.
QString faqAnswer(int question);
QString faqAnswer(FaqButton button);

// A button released: a help page, the user forum, the web site or a mail to support.
void faqButtonReleased(App& app, FaqButton button);

} // namespace tc
