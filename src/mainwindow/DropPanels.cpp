/*
 * Builds the hidden drop panels of the main window and finds which one lies under a point. Every
 * panel and label carries the kTargetProperty property with its DropTarget, so targetAt needs no
 * geometry checks: it walks up from the widget under the point to the first one that carries the
 * property. render only toggles visibility, sets the "Edit in" captions and raises the panels
 * above the rest of the window.
 */
#include "mainwindow/DropPanels.h"

#include "dialogs/CentredLabel.h"
#include "mainwindow/EditState.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {
namespace {

// This is the dynamic property name that marks a widget as part of a drop target.
constexpr char kTargetProperty[] = "tcDropTarget";
// These rectangles are in twips and reach pixels only through the rect function given to the
// constructor.
constexpr QRect kTrash{8256, 5400, 3648, 2688};
constexpr QRect kBulkFrame{8256, 1650, 3648, 3684};
constexpr QRect kDropFrame{8220, 1650, 3648, 3744};
// These are relative to the bulk frame, because the targets are its children.
constexpr QRect kBulkTargets[2] = {{120, 240, 3400, 1500}, {120, 1920, 3400, 1500}};

QFrame* panel(QWidget* parent, const QRect& pixels, const QColor& colour)
{
    auto* frame = new QFrame(parent);
    frame->setGeometry(pixels);
    frame->setFrameShape(QFrame::Box);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, colour);
    frame->setPalette(p);
    frame->setAutoFillBackground(true);
    // Panels start hidden and are shown by render.
    frame->hide();
    return frame;
}

// A target made of centred lines of text; every part of it names the target.
QFrame* target(QFrame* parent, const QRect& pixels, const QColor& colour, const QStringList& lines, DropTarget which)
{
    QFrame* frame = panel(parent, pixels, colour);
    // The target is shown here; it still appears only while its hidden parent, the bulk frame, is
    // made visible.
    frame->show();
    frame->setProperty(kTargetProperty, int(which));
    auto* layout = new QVBoxLayout(frame);
    for (const QString& line : lines) {
        QLabel* label = centredLabel(line, frame);
        // The labels carry the property too, because widgetAt returns the label under the pointer;
        // the parent walk would also find the frame.
        label->setProperty(kTargetProperty, int(which));
        layout->addWidget(label);
    }
    return frame;
}

} // namespace

DropPanels::DropPanels(QWidget* window, const std::function<QRect(const QRect&)>& rect)
{
    trash_ = panel(window, rect(kTrash), QColor(255, 0, 0));
    // The frame is marked as well as its labels, so a point in the margins between labels still
    // counts as Trash.
    trash_->setProperty(kTargetProperty, int(DropTarget::Trash));
    auto* trashLayout = new QVBoxLayout(trash_);
    for (const char* line : {"Drop here to", "Delete"}) {
        QLabel* label = centredLabel(QString::fromLatin1(line), trash_, false);
        label->setProperty(kTargetProperty, int(DropTarget::Trash));
        trashLayout->addWidget(label);
    }

    bulkFrame_ = panel(window, rect(kBulkFrame), QColor(255, 255, 192));
    target(bulkFrame_, rect(kBulkTargets[0]), QColor(192, 255, 192),
           {QStringLiteral("Bulk Paste"), QStringLiteral("Choosing Spacing")}, DropTarget::BulkChoosingSpacing);
    target(bulkFrame_, rect(kBulkTargets[1]), QColor(192, 224, 255),
           {QStringLiteral("Bulk Paste"), QStringLiteral("Using Last Spacing")}, DropTarget::BulkUsingLastSpacing);

    dropFrame_ = panel(window, rect(kDropFrame), QColor(255, 255, 192));
    dropFrame_->setProperty(kTargetProperty, int(DropTarget::EditIn));
    auto* editInLayout = new QVBoxLayout(dropFrame_);
    // The labels are filled in here; their text comes later from render.
    for (QLabel*& label : editInLabels_) {
        label = new QLabel(dropFrame_);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setProperty(kTargetProperty, int(DropTarget::EditIn));
        editInLayout->addWidget(label);
    }
}

void DropPanels::render(const EditState& state)
{
    trash_->setVisible(state.trashShown);
    bulkFrame_->setVisible(state.bulkFrameShown);
    dropFrame_->setVisible(state.dropFrameShown);
    // state.dropCaptions is indexed 0 to 3, one caption per label, so it must hold at least four.
    for (size_t i = 0; i < editInLabels_.size(); ++i)
        editInLabels_[i]->setText(QStringLiteral("Edit in ") + state.dropCaptions[i]);
    // Raising keeps the panels above the columns, which might otherwise cover them.
    for (QFrame* frame : {trash_, bulkFrame_, dropFrame_})
        frame->raise();
}

DropTarget DropPanels::targetAt(QPoint global) const
{
    // For example, a point over the "Delete" label finds the property on the label itself. A point
    // over an unmarked widget climbs through its parents to the top, and the result is None.
    for (const QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        const QVariant which = w->property(kTargetProperty);
        if (which.isValid())
            return DropTarget(which.toInt());
    }
    return DropTarget::None;
}

QFrame* DropPanels::bulkTarget(DropTarget which) const
{
    // This returns the first frame under the bulk frame whose property equals which, or null when
    // there is none.
    for (QFrame* frame : bulkFrame_->findChildren<QFrame*>()) {
        if (frame->property(kTargetProperty).toInt() == int(which))
            return frame;
    }
    return nullptr;
}

} // namespace tc
