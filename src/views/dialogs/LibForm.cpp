/*
 * Shows the chooser as item labels with number labels beside them, a help strip, a Close button
 * and an arrow picture, all placed from twip rectangles converted with the given twips per pixel.
 * An event filter on every label, together with the key releases, turns input into calls on
 * ChooserState. After each call, render() repaints every label from the state and closeIfPicked()
 * accepts once the state asks to close. A hidden focus holder keeps the keyboard focus, and moving
 * the window stores its position in twips.
 */
#include "views/dialogs/LibForm.h"

#include "chooser/ChooserState.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QtColour.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tc {
namespace {

// Each item label carries its index under this property and each number label carries it under the
// next one; this is how the filter and itemAt() tell which item, and which part of it, an event or
// a point belongs to.
const char kItemProperty[] = "chooserItem";
const char kNumberProperty[] = "chooserNumber";
const QColor kHelpStripColour(255, 255, 225);

QPixmap pointerPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::darkRed);
    // For a 30 by 24 picture, the tip is at (0,12), the head's corners are at (15,4) and (15,20),
    // and the shaft runs from y 8 to 16 out to x 29.
    const int w = size.width();
    const int h = size.height();
    // An arrow pointing left at the item's name.
    painter.drawPolygon(QPolygon({{0, h / 2}, {w / 2, h / 6}, {w / 2, h / 3}, {w - 1, h / 3}, {w - 1, 2 * h / 3},
                                  {w / 2, 2 * h / 3}, {w / 2, 5 * h / 6}}));
    return picture;
}

void paintLabel(QLabel* label, QColor back, QColor text)
{
    // The colours show only on labels with autoFillBackground set, as the items, numbers and help
    // strip are.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
}

} // namespace

LibForm::LibForm(ChooserState& state, int twipsPerPixelX, int twipsPerPixelY, QWidget* parent)
    : QDialog(parent), state_(state), tppX_(twipsPerPixelX), tppY_(twipsPerPixelY)
{
    setModal(true); // before the first show, which makes it modal
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowStaysOnTopHint, state.topMost());
    setWindowTitle(state.caption());
    setFixedSize(pixels(QRect(QPoint(0, 0), kChooserSize)).size());

    focusHolder_ = new QWidget(this);
    // Placed off the window's visible area, so it holds the focus without being seen; the filter
    // watches it for FocusIn.
    focusHolder_->setGeometry(-10, -10, 1, 1);
    focusHolder_->setFocusPolicy(Qt::StrongFocus);
    focusHolder_->installEventFilter(this);

    // items_ and numbers_ hold 100 slots, so kChooserItems must not exceed 100. Number labels show
    // k + 1, so item 0 is numbered 1.
    for (int k = 0; k < kChooserItems; ++k) {
        QLabel* item = new PlainLabel(this);
        item->setGeometry(pixels(chooserItemRect(k)));
        item->setAutoFillBackground(true);
        item->setFrameShape(QFrame::Box);
        item->setProperty(kItemProperty, k);
        item->setObjectName(QStringLiteral("Item%1").arg(k));
        QLabel* number = new PlainLabel(QString::number(k + 1), this);
        number->setGeometry(pixels(chooserNumberRect(k)));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setAutoFillBackground(true);
        number->setProperty(kNumberProperty, k);
        number->setObjectName(QStringLiteral("hotkey%1").arg(k));
        for (QLabel* label : {item, number}) {
            // Mouse tracking delivers moves with no button pressed, which is what drives hovering.
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
        items_[size_t(k)] = item;
        numbers_[size_t(k)] = number;
    }
    help_ = new PlainLabel(this);
    help_->setObjectName(QStringLiteral("Helplabel"));
    help_->setGeometry(pixels(kHelpStripRect));
    help_->setAutoFillBackground(true);
    paintLabel(help_, kHelpStripColour, Qt::black);

    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("CancelBtn"));
    close_->setGeometry(pixels(kCloseButtonRect));
    close_->setAutoDefault(false);
    close_->setFocusPolicy(Qt::NoFocus);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    pointer_ = new PlainLabel(this);
    pointer_->setObjectName(QStringLiteral("Pointer"));
    const QRect pointerRect = pixels(QRect(QPoint(0, 0), kPointerSize));
    pointer_->resize(pointerRect.size());
    pointer_->setPixmap(pointerPicture(pointerRect.size()));
    // Lets presses and moves over the arrow go to the labels beneath it.
    pointer_->setAttribute(Qt::WA_TransparentForMouseEvents);

    render();
    focusHolder_->setFocus();
}

QRect LibForm::pixels(const QRect& twips) const
{
    // Integer division truncates: with 15 twips per pixel, a rect 1000 twips wide becomes 66
    // pixels, and twipsOf turns 66 back into 990, not 1000.
    return QRect(twips.left() / tppX_, twips.top() / tppY_, twips.width() / tppX_, twips.height() / tppY_);
}

QPoint LibForm::twipsOf(QPoint pixelsInForm) const
{
    return QPoint(pixelsInForm.x() * tppX_, pixelsInForm.y() * tppY_);
}

std::optional<int> LibForm::itemAt(QPoint global, bool* overNumber) const
{
    // Takes a global point so it finds the widget geometrically under the pointer, not the label
    // that took the press.
    const QWidget* w = childAt(mapFromGlobal(global));
    if (!w)
        return std::nullopt;
    for (const char* property : {kItemProperty, kNumberProperty}) {
        const QVariant k = w->property(property);
        if (k.isValid()) {
            if (overNumber)
                *overNumber = property == kNumberProperty;
            return k.toInt();
        }
    }
    return std::nullopt;
}

bool LibForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == focusHolder_) {
        if (event->type() == QEvent::FocusIn) {
            // Each time the holder gains the focus, the state is told and the labels are
            // repainted.
            state_.focusHolderFocused();
            render();
        }
        return false;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return false;
    const QVariant item = label->property(kItemProperty);
    const QVariant number = label->property(kNumberProperty);
    if (item.isValid())
        return itemEvent(item.toInt(), false, label, event);
    if (number.isValid())
        return itemEvent(number.toInt(), true, label, event);
    return false;
}

bool LibForm::itemEvent(int k, bool number, QWidget* label, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    // Positions passed to the state are in twips relative to this dialog, not to the label.
    const QPoint inForm = label->mapTo(this, mouse->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        state_.pressedOnItem(k, twipsOf(inForm));
        return true;
    case QEvent::MouseMove: {
        if (mouse->buttons() == Qt::NoButton) {
            state_.hoverItem(k, number);
            render();
            return true;
        }
        if (dragSource_)
            return true;
        // The label that took the press gets the moves; the item is the one under the pointer.
        const std::optional<int> under = itemAt(mouse->globalPosition().toPoint());
        if (under && state_.movedWithButton(*under, twipsOf(inForm))) {
            // Whether a move becomes a drag is the state's decision; the source recorded is the
            // pressed item k, not the item under the pointer.
            dragSource_ = k;
            setCursor(Qt::DragMoveCursor);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Every release first hands the focus back to the holder.
        parkFocus();
        bool overNumber = false;
        const std::optional<int> under = itemAt(mouse->globalPosition().toPoint(), &overNumber);
        if (dragSource_) {
            const int source = *dragSource_;
            dragSource_.reset();
            unsetCursor();
            // A drag released outside any item just ends, with nothing dropped.
            if (under)
                state_.dropped(source, *under);
            render();
            return true;
        }
        if (!under)
            return true;
        const ChooserButton button = mouse->button() == Qt::LeftButton ? ChooserButton::Left
            : mouse->button() == Qt::RightButton                       ? ChooserButton::Right
                                                                        : ChooserButton::Other;
        if (overNumber)
            state_.releasedOnNumber(*under, button);
        else
            state_.releasedOnItem(*under, button);
        render();
        closeIfPicked();
        return true;
    }
    default:
        return false;
    }
}

void LibForm::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc act when released, not as the dialog's default button and cancel.
    event->accept();
}

void LibForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        reject();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        state_.enterTyped();
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        state_.digitTyped(key - Qt::Key_0);
    render();
    closeIfPicked();
}

void LibForm::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // frameGeometry() includes the title bar, so the stored position is the window's outer
    // top-left in screen pixels, multiplied into twips.
    state_.setWindowPosition(twipsOf(frameGeometry().topLeft()));
}

void LibForm::parkFocus()
{
    focusHolder_->setFocus();
}

void LibForm::closeIfPicked()
{
    if (state_.closeRequested())
        accept();
}

void LibForm::render()
{
    const QPalette system = QApplication::palette();
    const std::optional<int> hovered = state_.hovered();
    for (int k = 0; k < kChooserItems; ++k) {
        const ChooserItem& item = state_.item(k);
        QLabel* label = items_[size_t(k)];
        label->setText(item.caption);
        QFont f = label->font();
        f.setBold(item.bold);
        f.setItalic(item.italic);
        label->setFont(f);
        if (hovered == k)
            paintLabel(label, system.color(QPalette::Highlight), system.color(QPalette::HighlightedText));
        else
            paintLabel(label, toQColor(item.back), Qt::black);
        QLabel* number = numbers_[size_t(k)];
        if (k == state_.current())
            paintLabel(number, system.color(QPalette::Highlight), system.color(QPalette::HighlightedText));
        else
            paintLabel(number, system.color(QPalette::Window), system.color(QPalette::WindowText));
    }
    help_->setText(state_.helpText());
    pointer_->move(pixels(QRect(chooserPointerPosition(state_.pointerItem()), kPointerSize)).topLeft());
    pointer_->setVisible(state_.pointerShown());
    pointer_->raise();
}

} // namespace tc
