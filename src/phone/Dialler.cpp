#include "phone/Dialler.h"

#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/UserNotice.h"

#include <optional>

namespace tc {
namespace {

// The busy pointer from the start of a dialling to its end (or to the message that ends it).
class Busy {
public:
    explicit Busy(DialWindow& window) : window_(window) { window_.setBusy(true); }
    ~Busy() { window_.setBusy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    DialWindow& window_;
};

} // namespace

QString dialDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u',')
            digits.append(c);
    return digits;
}

Dialler::Dialler(ModemLines& lines, DialWindow& window, Clock& clock, Shell& shell, UserNotice& notice,
                 QString title)
    : lines_(lines), window_(window), clock_(clock), shell_(shell), notice_(notice), title_(std::move(title))
{
}

bool Dialler::answersAt(ModemLine& line)
{
    line.discardInput();
    if (!line.send("AT\r\n"))
        return false;
    // Bounded by time too: a port that never answers must not cost 501 full waits.
    const qint64 start = clock_.tickMs();
    QByteArray reply;
    for (int poll = 0; poll < kReplyPolls; ++poll) {
        window_.processEvents();
        reply += line.read(kPollWaitMs);
        if (reply.contains("OK"))
            return true;
        if (clock_.tickMs() - start >= kReplyWaitMs)
            return false;
    }
    return false;
}

DialOutcome Dialler::dial(const QString& number, const QStringList& devices)
{
    std::optional<Busy> busy(std::in_place, window_);
    for (const QString& device : devices) {
        std::unique_ptr<ModemLine> line = lines_.open(device);
        if (!line || !answersAt(*line))
            continue;
        // Tone dialling; the semicolon keeps the modem in command mode for a voice call.
        if (!line->send("ATDT" + number.toLatin1() + ";\r"))
            continue;
        window_.showDialingNotice(QStringLiteral("Dialing.....") + number);
        const bool hungUp = line->send("ATH\r");
        line.reset();
        busy.reset();
        if (!hungUp) {
            notice_.message(title_, QStringLiteral("The modem on %1 did not take the command to hang up: "
                                                   "put the handset down to end the call.")
                                        .arg(device));
            return DialOutcome::HangUpFailed;
        }
        return DialOutcome::Dialled;
    }
    shell_.playAsteriskSound();
    busy.reset();
    notice_.message(title_, QStringLiteral(" Can't find a modem! "));
    return DialOutcome::NoModem;
}

} // namespace tc
