/*
 * Tests Dialler by giving it fake serial lines, a window, a shell and a message sink that all
 * append to one shared Recorder, so each test can compare the whole ordered list of events.
 * FakeLines opens a FakeLine only for a device whose FarEnd is listed and marked as opening. Each
 * FakeLine hands out that FarEnd's replies one per read and advances the shared SimClock, so reply
 * time limits are reached without real waiting. DialFixture builds everything in declaration
 * order, and tests then check the FarEnd's received bytes and read count, the clock and the
 * open-line counts.
 */
#include "phone/Dialler.h"

#include "platform/Shell.h"
#include "platform/UserNotice.h"
#include "platform/sim/SimClock.h"

#include <QMap>
#include <optional>
#include <gtest/gtest.h>

namespace tc {
namespace {

// What sits at the far end of a device: a modem, a silent line or nothing that opens.
struct FarEnd {
    // False makes FakeLines::open return null for this device, just as for a device that is not
    // listed at all.
    bool opens = true;
    // Indexed by the read count, so the i-th read gets reply i; reads past the end get an empty
    // array, which keeps the dialler waiting as on a silent line.
    QList<QByteArray> replies; // one per read after "AT"; empty: never answers
    bool takesHangUp = true;
    QList<QByteArray> received;
    std::optional<int> readCostMs; // the time a read takes; its wait when not set
    // Counts every read call, including those past the replies, so tests can check how long the
    // dialler polled.
    int reads = 0;
};

// Records every event of a dialling in one list, so that tests can check their order.
struct Recorder {
    QStringList events;
    // Raised by each FakeLine's constructor and lowered by its destructor; zero after a dial means
    // every opened line was released.
    int openLines = 0;
    // The highest openLines seen; a value of 1 shows the dialler closed each port before opening
    // the next.
    int mostOpenLines = 0;
};

class FakeLine final : public ModemLine {
public:
    FakeLine(FarEnd& end, Recorder& recorder, SimClock& clock) : end_(end), recorder_(recorder), clock_(clock)
    {
        recorder_.mostOpenLines = std::max(recorder_.mostOpenLines, ++recorder_.openLines);
    }
    ~FakeLine() override
    {
        --recorder_.openLines;
        // Recorded at destruction, so the event list shows when the dialler drops the line, for
        // example after the hang-up and before "not busy".
        recorder_.events.append("close");
    }
    void discardInput() override { recorder_.events.append("discard"); }
    bool send(const QByteArray& bytes) override
    {
        // A refused hang-up returns false before anything is recorded, so neither received nor
        // events show it.
        if (bytes == "ATH\r" && !end_.takesHangUp)
            return false;
        end_.received.append(bytes);
        recorder_.events.append("send " + QString::fromLatin1(bytes));
        return true;
    }
    QByteArray read(int waitMs) override
    {
        // Every read moves the simulated clock, so the dialler's time limit is reached without
        // sleeping.
        clock_.advanceMs(end_.readCostMs.value_or(waitMs));
        // Post-increment: the first read gets replies[0].
        const int read = end_.reads++;
        return read < end_.replies.size() ? end_.replies[read] : QByteArray();
    }

private:
    FarEnd& end_;
    Recorder& recorder_;
    SimClock& clock_;
};

struct FakeLines final : ModemLines {
    std::unique_ptr<ModemLine> open(const QString& device) override
    {
        recorder.events.append("open " + device);
        // contains is checked first so that operator[] never inserts a default FarEnd for an
        // unknown device; the open attempt is recorded either way.
        if (!ends.contains(device) || !ends[device].opens)
            return nullptr;
        return std::make_unique<FakeLine>(ends[device], recorder, clock);
    }
    QMap<QString, FarEnd> ends;
    Recorder& recorder;
    SimClock& clock;
    FakeLines(Recorder& r, SimClock& c) : recorder(r), clock(c) {}
};

// The sound and the messages go into the same list as the rest.
struct RecordingShell final : Shell {
    explicit RecordingShell(Recorder& r) : recorder(r) {}
    void playAsteriskSound() override { recorder.events.append("sound"); }
    std::optional<QString> programForMimeType(const QString&) override { return std::nullopt; }
    bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }
    Recorder& recorder;
};

struct RecordingMessages final : UserNotice {
    explicit RecordingMessages(Recorder& r) : recorder(r) {}
    void message(const QString& title, const QString& text) override
    {
        recorder.events.append(title + ": " + text);
    }
    void warn(const QString& title, const QString& text) override { message(title, text); }
    Recorder& recorder;
};

struct FakeWindow final : DialWindow {
    explicit FakeWindow(Recorder& r) : recorder(r) {}
    void setBusy(bool busy) override { recorder.events.append(busy ? "busy" : "not busy"); }
    // Only counted, not put in events; the first test expects two runs for its two reads.
    void processEvents() override { ++eventRuns; }
    void showDialingNotice(const QString& text) override { recorder.events.append("notice " + text); }
    Recorder& recorder;
    int eventRuns = 0;
};

// Members are built in declaration order, so recorder and clock exist before the fakes that keep
// references to them, and dialler, which takes all of them, comes last.
struct DialFixture {
    Recorder recorder;
    SimClock clock;
    RecordingShell shell{recorder};
    RecordingMessages notice{recorder};
    FakeLines lines{recorder, clock};
    FakeWindow window{recorder};
    // This name comes back verbatim, leading space included, as the title of the no-modem message.
    Dialler dialler{lines, window, clock, shell, notice, QStringLiteral(" Tamber Clips")};

    // Echoes the command on the first read and says OK on the second; readCostMs is left unset, so
    // each read costs the wait it asks for.
    FarEnd modem() { return FarEnd{true, {"AT\r\r\n", "OK\r\n"}, true, {}, {}}; }
};

// Only digits and commas are kept: brackets, hyphens and spaces are dropped, so text made only of
// these gives an empty string.
TEST(DiallerTest, DigitsOfATelephoneClip)
{
    const struct {
        QString text;
        QString digits;
    } cases[] = {
        {"(020) 7946-0958, 12", "02079460958,12"},
        {" 0171-555 0123 ", "01715550123"},
        {"12,,3", "12,,3"},
        {"()- ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialDigits(c.text), c.digits) << c.text.toStdString();
}

TEST(DiallerTest, AModemDialsTheNumberAndHangsUpWhenTheNoticeCloses)
{
    DialFixture f;
    f.lines.ends["/dev/a"] = FarEnd{false, {}, true, {}, {}};
    f.lines.ends["/dev/b"] = f.modem();
    f.lines.ends["/dev/c"] = f.modem();

    // The missing device and the closed one fail to open and /dev/b answers, so dialling stops
    // there and /dev/c is never opened.
    EXPECT_EQ(f.dialler.dial("02079460958,12", {"/dev/missing", "/dev/a", "/dev/b", "/dev/c"}), DialOutcome::Dialled);

    // Input is discarded before AT, the number is dialled with ATDT and a trailing semicolon, the
    // notice shows the digits after dots, and ATH follows once the notice returns, before the line
    // closes and the window leaves busy.
    EXPECT_EQ(f.recorder.events,
              QStringList({"busy", "open /dev/missing", "open /dev/a", "open /dev/b", "discard", "send AT\r\n",
                           "send ATDT02079460958,12;\r", "notice Dialing.....02079460958,12", "send ATH\r", "close",
                           "not busy"}));
    EXPECT_TRUE(f.lines.ends["/dev/c"].received.isEmpty());
    EXPECT_EQ(f.recorder.openLines, 0);
    // Window events ran while the reply was awaited.
    EXPECT_EQ(f.window.eventRuns, 2);
}

TEST(DiallerTest, AnOkSplitOverTwoReadsIsFound)
{
    DialFixture f;
    // OK arrives as "O" and "K\r\n" on separate reads with empty reads in between, so the dialler
    // must keep what it has read so far to find it.
    f.lines.ends["/dev/a"] = FarEnd{true, {"", "O", "", "K\r\n"}, true, {}, {}};
    EXPECT_EQ(f.dialler.dial("1", {"/dev/a"}), DialOutcome::Dialled);
    EXPECT_EQ(f.lines.ends["/dev/a"].received.last(), "ATH\r");
}

TEST(DiallerTest, APortThatDoesNotAnswerIsLeftAfterASecondOr501Polls)
{
    DialFixture f;
    // Reads that take longer than asked (a busy machine) end the wait by time...
    f.lines.ends["/dev/silent"] = FarEnd{true, {}, true, {}, 10};
    f.lines.ends["/dev/noise"] = FarEnd{true, {"ERROR\r\n", "NO CARRIER\r\n"}, true, {}, 10};
    // ... and reads that take no time by their number.
    f.lines.ends["/dev/quick"] = FarEnd{true, {}, true, {}, 0};
    f.lines.ends["/dev/modem"] = f.modem();

    EXPECT_EQ(f.dialler.dial("5", {"/dev/silent", "/dev/noise", "/dev/quick", "/dev/modem"}), DialOutcome::Dialled);

    // 100 reads at 10 ms each use up kReplyWaitMs before the kReplyPolls limit that /dev/quick
    // reaches.
    EXPECT_EQ(f.lines.ends["/dev/silent"].reads, 100);
    EXPECT_EQ(f.lines.ends["/dev/noise"].reads, 100);
    EXPECT_EQ(f.lines.ends["/dev/quick"].reads, Dialler::kReplyPolls);
    // Silent and noise each use kReplyWaitMs, quick costs nothing, and the modem's two reads each
    // cost the kPollWaitMs they ask for.
    EXPECT_EQ(f.clock.tickMs(), 2 * Dialler::kReplyWaitMs + 2 * Dialler::kPollWaitMs);
    EXPECT_EQ(f.recorder.mostOpenLines, 1);
    EXPECT_EQ(f.recorder.openLines, 0);
    EXPECT_EQ(f.lines.ends["/dev/silent"].received, QList<QByteArray>({"AT\r\n"}));
    EXPECT_EQ(f.lines.ends["/dev/modem"].received, QList<QByteArray>({"AT\r\n", "ATDT5;\r", "ATH\r"}));
}

TEST(DiallerTest, NoModemSoundsThenTellsWithTheNormalPointer)
{
    // An empty list, a device that is not there, and a silent port followed by one that does not
    // open must all end the same way.
    const QStringList tries[] = {{}, {"/dev/missing"}, {"/dev/silent", "/dev/closed"}};
    for (const QStringList& devices : tries) {
        DialFixture f;
        f.lines.ends["/dev/silent"] = FarEnd{true, {}, true, {}, 10};
        f.lines.ends["/dev/closed"] = FarEnd{false, {}, true, {}, {}};

        EXPECT_EQ(f.dialler.dial("123", devices), DialOutcome::NoModem);

        // Only the last three events are compared, since the opens and reads before them differ
        // between tries.
        const QStringList end = f.recorder.events.mid(f.recorder.events.size() - 3);
        EXPECT_EQ(end, QStringList({"sound", "not busy", " Tamber Clips:  Can't find a modem! "}));
        EXPECT_EQ(f.recorder.openLines, 0);
        // No dialling notice may appear when no modem was found.
        EXPECT_FALSE(f.recorder.events.join('|').contains("notice")) << devices.join(' ').toStdString();
    }
}

TEST(DiallerTest, AHangUpTheModemDidNotTakeIsTold)
{
    DialFixture f;
    FarEnd modem = f.modem();
    modem.takesHangUp = false;
    f.lines.ends["/dev/a"] = modem;

    EXPECT_EQ(f.dialler.dial("1", {"/dev/a"}), DialOutcome::HangUpFailed);

    const QStringList end = f.recorder.events.mid(f.recorder.events.size() - 3);
    // The line is still closed and the window made not busy before the failure is told, and the
    // message names the device.
    EXPECT_EQ(end.mid(0, 2), QStringList({"close", "not busy"}));
    EXPECT_TRUE(end[2].contains("/dev/a") && end[2].contains("hang up")) << end[2].toStdString();
    EXPECT_EQ(f.recorder.openLines, 0);
}

} // namespace
} // namespace tc
