// The Windows desktop backend on its own, driven by an end-to-end test through its standard
// input and output, while real programs copy, paste and press keys on the same desktop.
//
// It captures as the program does: each content that is not yet marked is printed, one line
// "clip" then a line "ID NAME HEX" for each format (NAME "-" for a predefined format), then
// "end" (or "secret" alone for content a password manager marked), and is marked. It shows a
// window captioned "Backend driver". Commands, one a line:
//   paste HEX   puts the bytes (with a NUL after them) as CF_TEXT on the clipboard, brings
//               the window captioned "Win32 paste target" to the front and types Ctrl+V;
//               prints "pasted FRONT READ" (1 or 0 each: it came to the front, it read ours)
//   keys F      watches F (a virtual-key code) as the activation key and the copy keys;
//               prints "watching 1" or "watching 0"; then "key activation|copy down|up CODE"
//               for each key, and the window comes to the front at the activation key's release
//   quit
#include "capture/SecretContent.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32KeySender.h"
#include "platform/win32/Win32KeyboardHook.h"
#include "platform/win32/Win32WindowSystem.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QRasterWindow>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace tc;

namespace {

constexpr FormatId kText = 1;
constexpr int kPasteReadMs = 500;

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Driver {
public:
    explicit Driver(QWindow& window) : window_(window), keys_(clipboard_.reads())
    {
        clipboard_.setChangeHandler([this] { capture(); });
        hook_.setHandler([this](const HookEvent& event) {
            const bool activation = event.source == HookSource::Activation;
            say(QByteArray("key ") + (activation ? "activation " : "copy ") + (event.down ? "down " : "up ") +
                QByteArray::number(event.keyCode));
            if (activation && !event.down)
                say(QByteArray("front ") + (windows_.restoreAndActivate(window_.winId()) ? "1" : "0"));
            return activation;
        });
    }

    void command(const QByteArray& line)
    {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words[0] == "paste" && words.size() == 2)
            paste(QByteArray::fromHex(words[1]));
        else if (words[0] == "keys" && words.size() == 2)
            watch(words[1].toInt());
        else if (words[0] == "quit")
            QCoreApplication::quit();
        else
            say("unknown command");
    }

private:
    void capture()
    {
        if (!clipboard_.open())
            return;
        if (!clipboard_.isAvailable(marker_)) {
            if (isSecretContent(clipboard_)) {
                say("secret");
            } else {
                say("clip");
                for (const FormatId format : clipboard_.formats()) {
                    const QByteArray name = clipboard_.formatName(format);
                    say(QByteArray::number(format) + ' ' + (name.isEmpty() ? "-" : name) + ' ' +
                        clipboard_.data(format).value_or(QByteArray()).toHex());
                }
                say("end");
            }
            clipboard_.setData(marker_, "ok");
        }
        clipboard_.close();
    }

    void paste(const QByteArray& text)
    {
        if (!clipboard_.open() || !clipboard_.empty()) {
            say("pasted 0 0");
            return;
        }
        clipboard_.setData(kText, text + '\0');
        clipboard_.setData(marker_, "ok");
        clipboard_.close();
        const WindowId target = windows_.findWindowByCaption(QStringLiteral("Win32 paste target"), 0);
        const bool front = windows_.restoreAndActivate(target);
        if (front)
            keys_.send({KeyStroke{KeyStroke::Key::Character, QChar(u'v'), KeyStroke::Control}}, true);
        const bool read = front && clipboard_.waitUntilRead(kPasteReadMs);
        say(QByteArray("pasted ") + (front ? "1 " : "0 ") + (read ? "1" : "0"));
    }

    void watch(int key)
    {
        hook_.watchCopyKeys();
        say(QByteArray("watching ") + (hook_.watchActivationKey(key) ? "1" : "0"));
    }

    QWindow& window_;
    Win32Clipboard clipboard_;
    const FormatId marker_ = clipboard_.registerFormat("TamberClipData");
    Win32KeySender keys_;
    Win32KeyboardHook hook_;
    Win32WindowSystem windows_;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QRasterWindow window;
    window.setTitle(QStringLiteral("Backend driver"));
    window.resize(200, 100);
    window.show();
    Driver driver(window);
    std::thread input([&driver] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QByteArray command = QByteArray::fromStdString(line);
            QMetaObject::invokeMethod(qApp, [&driver, command] { driver.command(command); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    say("ready");
    const int code = app.exec();
    input.detach(); // blocked on the input, which ends with the process
    return code;
}
