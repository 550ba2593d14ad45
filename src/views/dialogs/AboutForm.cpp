/*
 * Builds and shows the modal about window. It shows two copies of the window icon above the
 * centred title, then the version, a note on upgrades, a blue clickable link and a Close button. A
 * click released on the link opens the upgrades address through openProjectAddress and then closes
 * the window. Esc marks the next key to be swallowed, then goes on to QDialog, which rejects the
 * dialog. showAboutWindow places the form at a twip offset from the preview panel, measured from
 * app.edit.windowPosition, converts that to pixels and runs the form with exec.
 */
#include "views/dialogs/AboutForm.h"

#include "actions/HelpActions.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/ProjectAddresses.h"
#include "core/WindowFrame.h"
#include "platform/WindowSystem.h"
#include "views/widgets/CentredLabel.h"
#include "views/widgets/QtColour.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {
namespace {

constexpr Colour kAboutBack = 0x00C0FFC0; // light green
constexpr int kIconSize = 32;              // pixels
// Where the window stands, in twips from the main window's control panel.
constexpr int kLeftOfPanel = 90;
constexpr int kBelowPanelTop = 60;

// Each call makes a new label, because a widget can stand in only one place in a layout. The icon
// is taken from the application's window icon at kIconSize pixels square.
QLabel* iconLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QApplication::windowIcon().pixmap(kIconSize));
    return label;
}

} // namespace

AboutForm::AboutForm(App& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(applicationTitle());
    setModal(true);
    // With CustomizeWindowHint and only the title hint, the frame has no close, minimise or
    // maximise buttons, so only Close, Esc or the link end the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    paintBackground(this, kAboutBack);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel(this));
    top->addStretch(1);
    top->addWidget(iconLabel(this));
    layout->addLayout(top);

    // The title is shown without leading or trailing white space, at 12 points.
    QLabel* title = centredLabel(applicationTitle().trimmed(), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(12);
    title->setFont(titleFont);
    layout->addWidget(title);
    QLabel* version = centredLabel(QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()), this);
    version->setObjectName(QStringLiteral("Version"));
    QFont small = version->font();
    // The version text is 85 percent of the label's point size; for example, 10 points becomes
    // 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    version->setFont(small);
    layout->addWidget(version);
    QLabel* upgrades =
        centredLabel(QStringLiteral("Upgrades are free. Click the link below to check you have the latest version."), this, false);
    upgrades->setWordWrap(true);
    layout->addWidget(upgrades);

    link_ = centredLabel(QStringLiteral("Upgrades Link"), this, false);
    QPalette blue = link_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link_->setPalette(blue);
    link_->setCursor(Qt::PointingHandCursor);
    // The filter catches the release of a click on the link (see eventFilter).
    link_->installEventFilter(this);
    layout->addWidget(link_);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignCenter);
    // Fixed at its preferred size, so the user cannot resize it.
    setFixedSize(sizeHint());
}

bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release on the link counts. The press, and every other event, goes on to QDialog's
    // handler. Returning true keeps the release from the label.
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease) {
        openProjectAddress(app_, projectAddresses().upgrades);
        // Closes the window once the page has been asked for, which ends exec in showAboutWindow.
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutForm::keyPressEvent(QKeyEvent* event)
{
    // The release of this Esc reaches the main window once this one is gone.
    if (event->key() == Qt::Key_Escape)
        app_.keys.swallowNextKey = true;
    QDialog::keyPressEvent(event);
}

void showAboutWindow(App& app)
{
    // Over the window it was opened from, which takes the focus back when it closes.
    AboutForm form(app, QApplication::activeWindow());
    WindowSystem& windows = *app.platform.windows;
    // The corner is summed in twips: the window position, plus the panel corner, plus the offsets,
    // plus the caption height on the vertical.
    const QPoint corner = app.edit.windowPosition
        + QPoint(layout::kPreviewPanel.left() + kLeftOfPanel,
                 layout::kPreviewPanel.top() + app.frame.captionHeight + kBelowPanelTop);
    // Integer division truncates. For example, with 15 twips per pixel a corner at (1500, 3000)
    // twips lands at pixel (100, 200).
    form.move(corner.x() / windows.twipsPerPixelX(), corner.y() / windows.twipsPerPixelY());
    // exec runs a local event loop, so this returns only after the window closes, and the form on
    // the stack is destroyed then.
    form.exec();
}

} // namespace tc
