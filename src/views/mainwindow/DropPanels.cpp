/*
 * Builds the drag panels as hidden child widgets of the main window and marks every widget of a
 * drop target with a dynamic property holding its DropTarget value; the "Edit in" labels also
 * carry their index. After a drag, targetAt and editInIndexAt look up the widget under a screen
 * point and read those properties. targetOf walks up through parents, so a nested label resolves
 * to its target. render toggles visibility, places the floating delete area, sets the "Edit in"
 * captions from the edit state and raises the panels above their siblings.
 */
#include "views/mainwindow/DropPanels.h"

#include "core/EditState.h"
#include "views/widgets/CentredLabel.h"
#include "views/widgets/PlainLabel.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tc {
namespace {

// Property names written on the drop widgets here and read back by targetOf and editInIndexAt.
constexpr char kTargetProperty[] = "tcDropTarget";
constexpr char kEditInProperty[] = "tcEditIn";
constexpr QRect kTrash{8256, 5400, 3648, 2688};
constexpr QRect kBulkFrame{8256, 1650, 3648, 3684};
constexpr QRect kDropFrame{8220, 1650, 3648, 3744};
constexpr QRect kBulkTargets[2] = {{120, 240, 3400, 1500}, {120, 1920, 3400, 1500}};
// The narrow panels over a floating column: the delete area (its top set by the drag) and
// the bulk-paste panel with the two targets and a delete area of its own.
constexpr int kTrash2Left = 72;
constexpr QSize kTrash2Size{2568, 1500};
constexpr QRect kBulkFrame2{72, 2700, 2568, 3420};
constexpr QRect kBulkTargets2[2] = {{60, 60, 2448, 1000}, {60, 1160, 2448, 1000}};
constexpr QRect kBulkTrash2{60, 2260, 2448, 1100};

const QColor kRed(255, 0, 0);
const QColor kPanelYellow(255, 255, 192);

// Every panel starts hidden. target shows its own frame, so a caller that wants a target hidden
// must hide it afterwards.
QFrame* panel(QWidget* parent, const QRect& pixels, const QColor& colour)
{
    auto* frame = new QFrame(parent);
    frame->setGeometry(pixels);
    frame->setFrameShape(QFrame::Box);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, colour);
    frame->setPalette(p);
    // Without auto fill the palette's window colour would not be painted.
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

// A target made of centred lines of text; every part of it names the target.
QFrame* target(QWidget* parent, const QRect& pixels, const QColor& colour, const QStringList& lines,
               DropTarget which, bool bold = true)
{
    QFrame* frame = panel(parent, pixels, colour);
    frame->show();
    // The frame and each of its labels carry the target, so widgetAt finds it whichever part lies
    // under the point.
    frame->setProperty(kTargetProperty, int(which));
    auto* layout = new QVBoxLayout(frame);
    for (const QString& line : lines) {
        QLabel* label = centredLabel(line, frame, bold);
        label->setProperty(kTargetProperty, int(which));
        layout->addWidget(label);
    }
    return frame;
}

QFrame* deleteArea(QWidget* parent, const QRect& pixels)
{
    // A delete area is a Trash target in red, with text that is not bold.
    return target(parent, pixels, kRed, {QStringLiteral("Drop here to"), QStringLiteral("Delete")},
                  DropTarget::Trash, false);
}

void addBulkTargets(QFrame* frame, const QRect (&twips)[2], const std::function<QRect(const QRect&)>& rect)
{
    // The targets are shown children of a hidden frame, so they appear whenever their frame does.
    target(frame, rect(twips[0]), QColor(192, 255, 192), {QStringLiteral("Bulk Paste"), QStringLiteral("Choosing Spacing")},
           DropTarget::BulkChoosingSpacing)
        ->setObjectName(QStringLiteral("BulkChoosingSpacing"));
    target(frame, rect(twips[1]), QColor(192, 224, 255), {QStringLiteral("Bulk Paste"), QStringLiteral("Using Last Spacing")},
           DropTarget::BulkUsingLastSpacing)
        ->setObjectName(QStringLiteral("BulkUsingLastSpacing"));
}

} // namespace

DropPanels::DropPanels(QWidget* window, const std::function<QRect(const QRect&)>& rect) : rect_(rect)
{
    trash_ = deleteArea(window, rect(kTrash));
    // deleteArea showed the frame; hiding it here keeps it down until render sees trashShown.
    trash_->hide();

    bulkFrame_ = panel(window, rect(kBulkFrame), kPanelYellow);
    bulkFrame_->setObjectName(QStringLiteral("BulkPanel"));
    addBulkTargets(bulkFrame_, kBulkTargets, rect);

    dropFrame_ = panel(window, rect(kDropFrame), kPanelYellow);
    // Only the frame and its labels carry EditIn, and only the labels carry an index. A point on
    // the frame's margin between labels therefore gives EditIn with index -1.
    dropFrame_->setProperty(kTargetProperty, int(DropTarget::EditIn));
    auto* editInLayout = new QVBoxLayout(dropFrame_);
    for (size_t i = 0; i < editInLabels_.size(); ++i) {
        QLabel*& label = editInLabels_[i];
        label = new PlainLabel(dropFrame_);
        label->setProperty(kEditInProperty, int(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setProperty(kTargetProperty, int(DropTarget::EditIn));
        editInLayout->addWidget(label);
    }

    // Built at top 0; render moves it to the top that the drag set.
    trash2_ = deleteArea(window, rect({QPoint(kTrash2Left, 0), kTrash2Size}));
    trash2_->hide();
    bulkFrame2_ = panel(window, rect(kBulkFrame2), kPanelYellow);
    bulkFrame2_->setObjectName(QStringLiteral("FloatingBulkPanel"));
    addBulkTargets(bulkFrame2_, kBulkTargets2, rect);
    // This inner delete area is not kept in a field; it is found only through its Trash property.
    deleteArea(bulkFrame2_, rect(kBulkTrash2));

    // The window hides the panels when the pointer moves over them with no button held.
    for (QFrame* frame : {trash_, bulkFrame_, dropFrame_, trash2_, bulkFrame2_}) {
        // findChildren runs after all parts are built, so nested targets and labels get the filter
        // too. Mouse tracking lets moves with no button held reach the window's filter.
        QList<QWidget*> parts = frame->findChildren<QWidget*>();
        parts << frame;
        for (QWidget* part : parts) {
            part->setMouseTracking(true);
            part->installEventFilter(window);
        }
    }
}

void DropPanels::render(const EditState& state)
{
    trash_->setVisible(state.trashShown);
    bulkFrame_->setVisible(state.bulkFrameShown);
    dropFrame_->setVisible(state.dropFrameShown);
    // Moved on every render, so its top follows state.trash2Top, given in twips.
    trash2_->setGeometry(rect_({QPoint(kTrash2Left, state.trash2Top), kTrash2Size}));
    trash2_->setVisible(state.trash2Shown);
    bulkFrame2_->setVisible(state.bulkFrame2Shown);
    for (size_t i = 0; i < editInLabels_.size(); ++i)
        editInLabels_[i]->setText(QStringLiteral("Edit in ") + state.dropCaptions[i]);
    // Raised on each render, so the panels stay above sibling widgets of the window such as the
    // columns.
    for (QFrame* frame : {trash_, bulkFrame_, dropFrame_, trash2_, bulkFrame2_})
        frame->raise();
}

DropTarget DropPanels::targetAt(QPoint global) const
{
    // widgetAt gives null away from the program's widgets, and targetOf then returns None.
    return targetOf(QApplication::widgetAt(global));
}

int DropPanels::editInIndexAt(QPoint global) const
{
    const QWidget* element = QApplication::widgetAt(global);
    // Read only from the widget itself, not its parents: 0..3 on an "Edit in" label, -1 anywhere
    // else.
    const QVariant index = element ? element->property(kEditInProperty) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

DropTarget DropPanels::targetOf(const QObject* element) const
{
    // The first widget up the parent chain that has the property decides, so an unmarked part
    // inside a target still resolves to that target.
    for (const QObject* o = element; o; o = o->parent()) {
        const QVariant which = o->property(kTargetProperty);
        if (which.isValid())
            return DropTarget(which.toInt());
    }
    return DropTarget::None;
}

} // namespace tc
