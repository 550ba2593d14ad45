#include "views/dialogs/PhoneForm.h"

#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "phone/ComPorts.h"
#include "phone/Dialler.h"
#include "phone/SerialModemLines.h"
#include "store/SettingsRecord.h"
#include "views/widgets/KeyWatch.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tc {
namespace {

// The windows' side of a dialling: the busy pointer goes through the main window's state, the
// notice is a PhoneForm over it.
class PhoneWindows final : public DialWindow {
public:
    PhoneWindows(App& app, QWidget* mainWindow) : app_(app), mainWindow_(mainWindow) {}

    void setBusy(bool busy) override { app_.edit.setBusy(busy); }
    void processEvents() override { QCoreApplication::processEvents(); }
    void showDialingNotice(const QString& text) override
    {
        PhoneForm form(applicationTitle(), text, [this] { app_.keys.swallowNextKey = true; }, mainWindow_);
        form.exec();
        if (mainWindow_)
            mainWindow_->repaint();
    }

private:
    App& app_;
    QWidget* mainWindow_;
};

} // namespace

PhoneForm::PhoneForm(const QString& title, const QString& text, std::function<void()> swallowNextKey,
                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    swallowEscapeRelease(this, std::move(swallowNextKey));
    auto* layout = new QVBoxLayout(this);
    // The number comes from a clip: shown as typed, never as markup.
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setText(text);
    label_->setAlignment(Qt::AlignCenter);
    QFont font = label_->font();
    font.setBold(true);
    label_->setFont(font);
    layout->addWidget(label_);
    // Holds the keyboard focus, so that no key press reaches anything but the window.
    auto* focusHolder = new QWidget(this);
    focusHolder->setFixedSize(0, 0);
    focusHolder->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(focusHolder);
    focusHolder->setFocus();
    setFixedSize(qMax(sizeHint().width(), 240), sizeHint().height());
}

QString PhoneForm::text() const
{
    return label_->text();
}

void PhoneForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QTimer::singleShot(kShownMs, this, &QDialog::accept);
}

void dialPointedClip(App& app, QWidget* mainWindow)
{
    const QString number = dialDigits(app.edit.preview.text.trimmed());
    SerialModemLines lines;
    PhoneWindows windows(app, mainWindow);
    Dialler dialler(lines, windows, *app.platform.clock, *app.platform.shell, *app.platform.notice,
                    applicationTitle());
    const QStringList devices = portsToTry(app.settings.modemPort, comPortsInOrder(),
                                           QProcessEnvironment::systemEnvironment());
    // Each outcome has been told to the user already.
    (void)dialler.dial(number, devices);
}

} // namespace tc
