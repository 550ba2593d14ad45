#pragma once
#include <QDateTime>
#include <QString>

namespace tc {

struct App;

// The main window's caption: the title, ten blanks and the clock text.
QString instanceCaption(const QString& title, const QDateTime& now);
// The caption a copy started a minute earlier shows: minutes one less, and at a full hour
// "59" with the hour before (1 -> 12, 0 -> 11).
QString minuteBeforeCaption(const QString& caption);

// Looks for a copy of the program that is already running (its caption shows this minute or
// the one before). When one is found it is brought to the front and true is returned: this
// copy must end. Otherwise the main window takes the caption.
bool findRunningInstance(App& app);

// The tick's check: true when another window already carries exactly our caption.
bool anotherInstanceHasOurCaption(App& app);

} // namespace tc
