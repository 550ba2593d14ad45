#pragma once
#include "phone/ModemLine.h"

#include <QString>
#include <QStringList>

namespace tc {

class Clock;
class Shell;
class UserNotice;

// The number to dial from the text of a telephone clip: its digits and commas (a comma asks
// the modem for a pause), in their order.
[[nodiscard]] QString dialDigits(const QString& text);

// What a dialling needs from the windows.
class DialWindow {
public:
    virtual ~DialWindow() = default;
    // The busy pointer over the program's windows, on or off.
    virtual void setBusy(bool busy) = 0;
    // Lets pending window events run, so that the program answers while it waits.
    virtual void processEvents() = 0;
    // Shows the notice with this text until the user closes it or 15 s have passed.
    virtual void showDialingNotice(const QString& text) = 0;
};

enum class DialOutcome { Dialled, HangUpFailed, NoModem };

// Dials a number for a voice call through the first of some serial ports that has a modem:
// the modem dials, the user lifts the handset, and the modem hangs up its side when the
// notice closes. A port is open only while it is being tried or used, one at a time.
class Dialler {
public:
    // A modem must answer "AT" within this many polls and this time.
    static constexpr int kReplyPolls = 501;
    static constexpr qint64 kReplyWaitMs = 1000;
    static constexpr int kPollWaitMs = 2;

    Dialler(ModemLines& lines, DialWindow& window, Clock& clock, Shell& shell, UserNotice& notice,
            QString title);
    // Tries the devices in order; tells the user when none has a modem, or when the modem
    // did not take the hang-up.
    [[nodiscard]] DialOutcome dial(const QString& number, const QStringList& devices);

private:
    [[nodiscard]] bool answersAt(ModemLine& line);

    ModemLines& lines_;
    DialWindow& window_;
    Clock& clock_;
    Shell& shell_;
    UserNotice& notice_;
    QString title_;
};

} // namespace tc
