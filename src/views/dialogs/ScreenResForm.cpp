/*
 * Builds the fixed-size notice that the screen is below the minimum resolution. It shows centred
 * lines: the first four in bold state the requirement, the rest in plain text tell where to change
 * it. A Close button at the bottom accepts the dialog.
 */
#include "views/dialogs/ScreenResForm.h"

#include "views/widgets/CentredLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {

ScreenResForm::ScreenResForm(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    // MSWindowsFixedSizeDialogHint asks Windows for a thin non-resizable frame; on other platforms
    // the setFixedSize at the end keeps the size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // Each call appends one centred label, with bold choosing its weight, in the order the lines
    // are added.
    auto addLine = [&](const QString& text, bool bold) { layout->addWidget(centredLabel(text, this, bold)); };
    addLine(QStringLiteral("This program needs a minimum screen resolution of:-"), true);
    addLine(QStringLiteral("800 * 600  -  if you are using standard fonts"), true);
    addLine(QStringLiteral("or"), true);
    addLine(QStringLiteral("1024 * 768 -  if you are using large fonts"), true);
    addLine(QStringLiteral("You can change your screen resolution in the display settings of your desktop:"), false);
    addLine(QStringLiteral("GNOME: Settings > Displays.   KDE Plasma: System Settings > Display and Monitor."), false);
    addLine(QStringLiteral("Xfce: Settings > Display.   Other desktops: their \"Display\" or \"Monitors\" settings."), false);
    addLine(QStringLiteral("Select a suitable screen resolution then re-start."), false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignCenter);
    setFixedSize(sizeHint());
}

} // namespace tc
