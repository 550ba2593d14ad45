#pragma once
#include "core/EditState.h"

#include <QString>

namespace tc {

struct App;

// What the clip action buttons do with the pointed clip. Each starts another program through
// the launcher, the clip's address or path always as exactly one argument, and never through
// a shell. A missing handler, a missing path or a program that cannot be started ends the
// action silently.

// "Go to": the address in the web browser; "http://" goes in front unless it already
// begins with http:// or https:// in any letter case.
void openWebAddress(App& app, const QString& address);
// "Email": the address in the mail program, with "mailto:" in front unless it has it.
void writeEmailTo(App& app, const QString& address);
// "Run": a command line. Its program is the text up to the first ".exe ", ".com " or
// ".bat " (searched in that order), the whole text when it is a file, and otherwise its first
// word; the rest are its arguments, one argument when they are an existing path. It runs in
// its program's folder.
void runCommandText(App& app, const QString& text);
// "Open": a folder in the file manager, a file in the program for its type.
void openFileOrFolder(App& app, const QString& path);

// The release of a mouse button on a link button: Go to, Email, Run or Open.
void linkButtonReleased(App& app, ActionButton which);

} // namespace tc
