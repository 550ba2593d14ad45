/*
 * Builds the main window's widgets at fixed twip rectangles converted to pixels, then redraws them
 * all from the edit state whenever it signals a change. Mouse events of slots, headers, faces,
 * menu buttons and help-tagged controls come through one event filter, which looks each widget up
 * in two hashes: elements_ for clickable parts and helpTags_ for quick help. Drags start in
 * columnMouseEvent and end in drop, which asks the drop panels for a target and otherwise uses the
 * column under the point. Handlers park the focus on an invisible holder widget before they act.
 */
#include "views/mainwindow/EditWindow.h"

#include "actions/FavouritePrograms.h"
#include "actions/LinkActions.h"
#include "capture/CaptureStep.h"
#include "chooser/ChooserFlow.h"
#include "columns/DragStart.h"
#include "columns/HoverPreview.h"
#include "core/App.h"
#include "core/CaptureState.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/PasteState.h"
#include "core/QuickHelp.h"
#include "core/WindowFrame.h"
#include "paste/BulkPaste.h"
#include "paste/SlotClick.h"
#include "paste/StripPaste.h"
#include "platform/WindowSystem.h"
#include "store/SettingsRecord.h"
#include "views/dialogs/OptionsForm.h"
#include "views/dialogs/PhoneForm.h"
#include "views/mainwindow/BrowsePanel.h"
#include "views/mainwindow/FaceIcons.h"
#include "views/mainwindow/VirtualKeys.h"
#include "views/widgets/LabelViewRender.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QtColour.h"
#include "views/widgets/QuickHelpPanel.h"
#include "window/Browsing.h"
#include "window/ColumnCommands.h"
#include "window/Deletion.h"
#include "window/DropRules.h"
#include "window/FirstUse.h"
#include "window/IndirectPaste.h"
#include "window/KeyHandling.h"
#include "window/OnTopColumn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace tc {
namespace {

constexpr Colour kHelpPanelYellow = 0xC0FFFF;
constexpr int kHelpTextPointSize = 7;
constexpr Colour kCaptureOffButton = 0x0000FF;
constexpr Colour kPasteSelected = 0x00FF00;
constexpr Colour kFormFillSelected = 0x0000FF;

// Returns a pointer into the hash, or null when the widget is not in it; the pointer stays valid
// only until the hash changes.
template <typename Tag>
const Tag* tagOf(const QHash<const QObject*, Tag>& tags, const QObject* widget)
{
    const auto found = tags.constFind(widget);
    return found == tags.cend() ? nullptr : &*found;
}

} // namespace

EditWindow::EditWindow(App& app)
    : app_(app), tppX_(app.platform.windows->twipsPerPixelX()), tppY_(app.platform.windows->twipsPerPixelY())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The height goes through pxRect because that rounds with the vertical twips per pixel, while
    // px uses the horizontal one.
    setFixedSize(px(layout::kWindowWidth), pxRect({0, 0, 1, layout::kWindowHeight}).height());

    holdFocus_ = new QWidget(this);
    // An off-screen 1×1 child that takes the focus, so that no visible control keeps it.
    holdFocus_->setGeometry(-20, -20, 1, 1);
    // Only the program's own handlers put the focus here, never the window's activation.
    holdFocus_->setFocusPolicy(Qt::ClickFocus);

    buildColumn(ColumnKind::Clipboard, layout::kClipboardColumnLeft);
    // Palette 4 is built at the clipboard column's left; render shows at most one of the two.
    buildColumn(ColumnKind::Palette4, layout::kClipboardColumnLeft);
    buildColumn(ColumnKind::Palette, layout::kPaletteColumnLeft);
    buildColumn(ColumnKind::Group, layout::kGroupColumnLeft);
    actionButtons_ = new ActionButtonsView(this, [this](const QRect& twips) { return pxRect(twips); });
    connect(actionButtons_, &ActionButtonsView::released, this, &EditWindow::actionButtonReleased);
    // buildRightPanels must come first, because buildSwitches connects captureButton_, which
    // buildRightPanels creates.
    buildRightPanels();
    buildSwitches();
    dropPanels_ = std::make_unique<DropPanels>(this, [this](const QRect& twips) { return pxRect(twips); });
    // Tagging comes last, because it needs the letter masks, action buttons, menu buttons, faces
    // and browse panel already built.
    tagQuickHelpControls();

    // The control-panel watch starts only when the pointer reaches the preview panel.
    timerControlFrame_.setInterval(100);
    connect(&timerControlFrame_, &QTimer::timeout, this, &EditWindow::watchControlPanel);
    connect(&app_.edit, &EditState::changed, this, &EditWindow::render);
    // The switches live outside the edit state. This check makes a change in any of them count as
    // an edit-state change, compared against what render last drew.
    app_.edit.watchAlso([this] { return shownSwitches() != renderedSwitches_; });
    // Each busy true pushes the wait cursor onto Qt's override stack and each false pops one, so
    // the two must come in pairs.
    connect(&app_.edit, &EditState::busyChanged, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    render();
}

EditWindow::~EditWindow()
{
    // Clears the check, which captures this, so the edit state cannot call it after the window is
    // gone.
    app_.edit.watchAlso({});
}

std::tuple<bool, qint16, qint16> EditWindow::shownSwitches() const
{
    return {app_.capture.off, app_.settings.indirectPaste, app_.paste.formFillMode};
}

int EditWindow::px(int twips) const
{
    // Rounds to the nearest pixel. At 15 twips per pixel, 120 twips gives (120+7)/15 = 8 pixels
    // and 3400 gives 227.
    return (twips + tppX_ / 2) / tppX_;
}

QRect EditWindow::pxRect(const QRect& twips) const
{
    // Left and width use the horizontal ratio, top and height the vertical one. Each is rounded on
    // its own, so the right edge can land a pixel off from rounding the edge itself.
    auto py = [this](int t) { return (t + tppY_ / 2) / tppY_; };
    return {px(twips.left()), py(twips.top()), px(twips.width()), py(twips.height())};
}

void EditWindow::buildColumn(ColumnKind kind, int left)
{
    ColumnWidgets& c = columns_[size_t(kind)];
    c.frame = new QFrame(this);
    c.frame->setGeometry(pxRect({left, 0, layout::kColumnWidth, layout::kColumnHeight}));
    c.frame->setFrameShape(QFrame::Box);
    // elements_ maps each built part to its kind, column and index; the event filter and
    // dropOnColumnAt find parts through it.
    elements_.insert(c.frame, {Element::Kind::Frame, kind});

    // Palette and group columns get the shorter header.
    const bool shortHeader = kind == ColumnKind::Palette || kind == ColumnKind::Group;
    QRect headerRect = layout::kHeader;
    if (shortHeader)
        headerRect.setHeight(layout::kShortHeaderHeight);
    c.header = new PlainLabel(c.frame);
    c.header->setObjectName(QStringLiteral("Header"));
    c.header->setGeometry(pxRect(headerRect));
    c.header->setAlignment(Qt::AlignCenter);
    c.header->setFrameShape(QFrame::Box);
    c.header->setCursor(Qt::PointingHandCursor);
    elements_.insert(c.header, {Element::Kind::Header, kind});
    // Mouse tracking lets moves with no button held reach the filter, where they drive the hover
    // behaviour.
    c.header->setMouseTracking(true);
    c.header->installEventFilter(this);

    // Slots grow a little at normal fonts, except those of palette 4.
    const int growth = (tppX_ == 15 && kind != ColumnKind::Palette4) ? layout::kSlotGrowthAtNormalFonts : 0;
    for (int i = 0; i < kSlotsPerColumn; ++i) {
        QLabel* slot = new PlainLabel(c.frame);
        slot->setObjectName(QStringLiteral("Slot_%1").arg(i));
        slot->setGeometry(pxRect(layout::slotRect(i, growth)));
        slot->setFrameShape(QFrame::Box);
        slot->setIndent(3);
        elements_.insert(slot, {Element::Kind::Slot, kind, i});
        slot->setMouseTracking(true);
        slot->installEventFilter(this);
        c.slotLabels[size_t(i)] = slot;
    }
    // The letter masks are laid over the same slot labels, using the same growth.
    letterMasks_.addColumn(kind, c.frame, c.slotLabels, growth);
}

QLabel* EditWindow::addFace(QWidget* parent, const QRect& twips, const QColor& colour, Element::Kind kind)
{
    auto* face = new PlainLabel(parent);
    face->setGeometry(pxRect(twips));
    face->setPixmap(frowningFace(colour, face->width()));
    face->setCursor(Qt::PointingHandCursor);
    elements_.insert(face, {kind});
    face->installEventFilter(this);
    return face;
}

void EditWindow::buildSwitches()
{
    // Both the clipboard column and palette 4 get faces, because either one may be the column
    // shown.
    for (ColumnKind kind : {ColumnKind::Clipboard, ColumnKind::Palette4}) {
        ColumnWidgets& c = columns_[size_t(kind)];
        c.frown = addFace(c.frame, layout::kFrownFace, QColor(80, 120, 255), Element::Kind::IndirectPasteFace);
        c.redFrown = addFace(c.frame, layout::kRedFrownFace, QColor(255, 60, 60), Element::Kind::CaptureOffFace);
        c.frown->setObjectName(QStringLiteral("IndirectPasteFace"));
        c.redFrown->setObjectName(QStringLiteral("CaptureOffFace"));
    }
    // captureButton_ exists here only because buildRightPanels ran first.
    connect(captureButton_, &QPushButton::clicked, this, [this] {
        toggleCapture(app_.capture);
        parkFocus();
    });
    for (int mode = 0; mode < 2; ++mode) {
        auto* button = new QPushButton(mode == 0 ? QStringLiteral("P") : QStringLiteral("F"), this);
        button->setObjectName(QStringLiteral("PasteModeButton_%1").arg(mode));
        button->setGeometry(pxRect(layout::kPasteModeButtons[mode]));
        button->setFocusPolicy(Qt::NoFocus);
        if (tppX_ == 15) {
            QFont small = button->font();
            small.setPointSize(6);
            button->setFont(small);
        }
        connect(button, &QPushButton::clicked, this, [this, mode] {
            parkFocus();
            setFormFillMode(app_.paste, mode);
        });
        pasteModeButtons_[size_t(mode)] = button;
    }
}

void EditWindow::buildRightPanels()
{
    // The title and text rectangles are in twips inside the help panel.
    helpPanel_ = new QuickHelpPanel(this, pxRect({90, 45, 3470, 285}), pxRect({90, 330, 3470, 1185}));
    helpPanel_->setGeometry(pxRect(layout::kHelpPanel));
    paintBackground(helpPanel_, kHelpPanelYellow);
    QFont small = helpPanel_->text()->font();
    small.setPointSize(kHelpTextPointSize); // the longest texts fit the panel
    helpPanel_->text()->setFont(small);

    minimizeButton_ = new QPushButton(QStringLiteral("Minimize"), this);
    // Same rectangle as the help panel: render shows the minimize button exactly when quick help
    // is hidden.
    minimizeButton_->setGeometry(pxRect(layout::kHelpPanel));
    connect(minimizeButton_, &QPushButton::clicked, this, [this] {
        parkFocus();
        showMinimized();
    });

    searchPanel_ = new SearchPanel(this, app_, [this](const QRect& twips) { return pxRect(twips); });
    // Hiding the search panel parks the focus, so the search box does not keep it.
    connect(searchPanel_, &SearchPanel::hidden, this, &EditWindow::parkFocus);

    previewPanel_ = new PreviewPanel(this, [this](const QRect& twips) { return pxRect(twips); }, tppX_);
    // The filter on the preview panel brings up the control panel when the pointer enters or moves
    // over it.
    previewPanel_->installEventFilter(this);

    controlPanel_ = new QFrame(this);
    controlPanel_->setObjectName(QStringLiteral("ControlPanel"));
    // The control panel takes the preview panel's rectangle, and render shows one or the other.
    controlPanel_->setGeometry(pxRect(layout::kPreviewPanel));
    controlPanel_->setFrameShape(QFrame::Box);
    for (const layout::MenuButton& b : layout::kMainMenu) {
        auto* button = new QPushButton(controlPanel_);
        button->setObjectName(QStringLiteral("MenuButton_%1").arg(b.index));
        button->setGeometry(pxRect(b.rect));
        button->setFocusPolicy(Qt::NoFocus);
        elements_.insert(button, {Element::Kind::MenuButton, ColumnKind::None, b.index});
        // Menu buttons have no clicked connection; their releases are handled in eventFilter.
        button->installEventFilter(this);
        menuButtons_[size_t(b.index)] = button;
    }
    captureButton_ = new QPushButton(controlPanel_);
    captureButton_->setObjectName(QStringLiteral("CaptureButton"));
    captureButton_->setGeometry(pxRect(layout::kCaptureButton));
    captureButton_->setFocusPolicy(Qt::NoFocus);

    browsePanel_ = new BrowsePanel(app_, this, [this](const QRect& twips) { return pxRect(twips); },
                                   [this] { parkFocus(); });
    browsePanel_->setGeometry(pxRect(layout::kBrowsingPanel));
}

void EditWindow::tagQuickHelp(QWidget* control, HelpKey key, int index)
{
    // Tagging a control again replaces its key and index. Mouse tracking makes plain pointer moves
    // arrive, so hovering shows the help.
    helpTags_.insert(control, {key, qint16(index)});
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

// Slots and headers show their help through the hover behaviour; these controls through
// the keys they are tagged with.
void EditWindow::tagQuickHelpControls()
{
    constexpr std::pair<ColumnKind, HelpKey> masks[] = {{ColumnKind::Clipboard, HelpKey::ClipboardLetter},
                                                        {ColumnKind::Palette, HelpKey::PaletteLetter},
                                                        {ColumnKind::Group, HelpKey::GroupLetter}};
    for (const auto& [column, key] : masks)
        for (int i = 0; i < kSlotsPerColumn; ++i)
            tagQuickHelp(letterMasks_.mask(column, i), key, i);
    constexpr std::pair<ActionButton, HelpKey> actions[] = {
        {ActionButton::Dial, HelpKey::DialButton}, {ActionButton::GoTo, HelpKey::WebButton},
        {ActionButton::Email, HelpKey::EmailButton}, {ActionButton::Run, HelpKey::RunButton},
        {ActionButton::Open, HelpKey::OpenButton}, {ActionButton::Strip, HelpKey::StripButton}};
    for (const auto& [which, key] : actions)
        tagQuickHelp(actionButton(which), key);
    for (const layout::MenuButton& b : layout::kMainMenu)
        tagQuickHelp(menuButtons_[size_t(b.index)], HelpKey::MainMenu, b.index);
    tagQuickHelp(captureButton_, HelpKey::CaptureButton);
    for (ColumnKind kind : {ColumnKind::Clipboard, ColumnKind::Palette4}) {
        // The face index tells the help which face is pointed at: 0 for the clipboard column, 1
        // for palette 4.
        const int face = kind == ColumnKind::Clipboard ? 0 : 1;
        tagQuickHelp(columns_[size_t(kind)].frown, HelpKey::IndirectPasteFace, face);
        tagQuickHelp(columns_[size_t(kind)].redFrown, HelpKey::CaptureOffFace, face);
    }
    for (int mode = 0; mode < 2; ++mode)
        tagQuickHelp(pasteModeButtons_[size_t(mode)], HelpKey::PasteModeButtons, mode);
    for (int i = 0; i < 2; ++i)
        tagQuickHelp(helpLabel(i), HelpKey::HelpPanel, i);
    browsePanel_->tagControls([this](QWidget* control, HelpKey key, int index) { tagQuickHelp(control, key, index); });
}

QLabel* EditWindow::helpLabel(int index) const
{
    // Index 0 is the help panel's title; any other index is its text.
    return index == 0 ? helpPanel_->title() : helpPanel_->text();
}

void EditWindow::render()
{
    EditState& e = app_.edit;
    // Recorded first, so the change check compares against what this render draws.
    renderedSwitches_ = shownSwitches();
    setWindowTitle(e.caption);
    // setFixedWidth is called only when the width differs, which avoids a resize on every render.
    if (width() != px(e.windowWidth))
        setFixedWidth(px(e.windowWidth));
    if (e.placeWindow) {
        // A one-shot request: the flag is cleared before moving, and the move itself writes
        // windowPosition back through moveEvent.
        e.placeWindow = false;
        // windowPosition holds twips, with x as the left edge and y as the top.
        placeAt(e.windowPosition.y(), e.windowPosition.x());
    }
    const QPalette system = QApplication::palette();
    for (ColumnKind kind : {ColumnKind::Clipboard, ColumnKind::Palette, ColumnKind::Group, ColumnKind::Palette4}) {
        const ColumnView& view = e.column(kind);
        ColumnWidgets& w = columns_[size_t(kind)];
        paintBackground(w.frame, view.frame);
        w.frame->move(px(view.frameLeft), 0);
        renderLabel(w.header, view.header);
        w.header->setAlignment(view.headerLeftAligned ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        w.header->setToolTip(view.headerToolTip);
        for (int i = 0; i < kSlotsPerColumn; ++i) {
            QLabel* label = w.slotLabels[size_t(i)];
            const SlotView& slot = view.slotViews[size_t(i)];
            label->setText(slot.caption);
            QFont f = label->font();
            f.setBold(e.boldSlots);
            label->setFont(f);
            QPalette p = label->palette();
            // A highlighted slot takes the system highlight colours; otherwise it shows its own
            // back colour with black text.
            p.setColor(QPalette::Window, slot.highlighted ? system.color(QPalette::Highlight) : toQColor(slot.back));
            p.setColor(QPalette::WindowText,
                       slot.highlighted ? system.color(QPalette::HighlightedText) : QColor(Qt::black));
            label->setPalette(p);
            label->setAutoFillBackground(true);
        }
    }
    auto shown = [&e](ColumnKind kind) { return !e.column(kind).hiddenWhileFloating; };
    // palette4Shown picks between the clipboard column and palette 4. Any column marked hidden
    // while floating has its frame hidden here.
    columnFrame(ColumnKind::Clipboard)->setVisible(!e.palette4Shown && shown(ColumnKind::Clipboard));
    columnFrame(ColumnKind::Palette4)->setVisible(e.palette4Shown && shown(ColumnKind::Palette4));
    columnFrame(ColumnKind::Palette)->setVisible(shown(ColumnKind::Palette));
    columnFrame(ColumnKind::Group)->setVisible(shown(ColumnKind::Group));

    helpPanel_->setVisible(e.quickHelpShown);
    // Carriage returns are removed before the text is shown.
    helpPanel_->showHelp(e.quickHelp.title, QString(e.quickHelp.text).remove(QLatin1Char('\r')));
    minimizeButton_->setVisible(!e.quickHelpShown);
    paintBackground(minimizeButton_, e.minimizeButton);
    searchPanel_->render(e.search);
    // While either the drop frame or the bulk frame is up, both the preview and the control panel
    // stay hidden.
    const bool dropTargetsUp = e.dropFrameShown || e.bulkFrameShown;
    previewPanel_->setVisible(!e.controlPanelShown && !dropTargetsUp);
    previewPanel_->render(e.preview, e.boldSlots);
    actionButtons_->render(e.preview);
    controlPanel_->setVisible(e.controlPanelShown && !dropTargetsUp);
    if (dropPanels_)
        dropPanels_->render(e);
    letterMasks_.render(e);
    paintBackground(controlPanel_, e.controlsFrame);
    for (const layout::MenuButton& b : layout::kMainMenu) {
        menuButtons_[size_t(b.index)]->setText(e.mainMenu[size_t(b.index)]);
        menuButtons_[size_t(b.index)]->setEnabled(e.mainMenuEnabled[size_t(b.index)]);
    }
    captureButton_->setText(app_.capture.off ? QStringLiteral("Turn Clip Capture On")
                                            : QStringLiteral("Turn Clip Capture Off"));
    // Reset to the application palette first, so turning capture back on clears the colour that an
    // earlier render painted.
    captureButton_->setPalette(QApplication::palette());
    if (app_.capture.off)
        paintBackground(captureButton_, kCaptureOffButton);
    for (ColumnKind kind : {ColumnKind::Clipboard, ColumnKind::Palette4}) {
        // The blue face shows only when indirect paste is 1, and the red face only while capture
        // is off.
        columns_[size_t(kind)].frown->setVisible(app_.settings.indirectPaste == 1);
        columns_[size_t(kind)].redFrown->setVisible(app_.capture.off);
    }
    paintBackground(pasteModeButtons_[0], app_.paste.formFillMode == 0 ? kPasteSelected : kButtonFace);
    paintBackground(pasteModeButtons_[1], app_.paste.formFillMode == 1 ? kFormFillSelected : kButtonFace);
    browsePanel_->render(e);
}

bool EditWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Help is shown on any move over a tagged control, and the filter then carries on, since the
    // same widget may also be an element or a drop panel part.
    const HelpTag* help = tagOf(helpTags_, watched);
    if (event->type() == QEvent::MouseMove && help)
        showQuickHelp(app_.edit, app_.settings, help->key, help->index);
    // A move with no button held over any part of a drop panel hides them. The move is not
    // consumed, so the part still receives it.
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton
        && dropPanels_ && dropPanels_->targetOf(watched) != DropTarget::None) {
        hideTrash(app_);
        return false;
    }
    // Entering or moving over the preview panel brings up the control panel and starts the watch
    // that later takes it down.
    if (watched == previewPanel_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
        showControlPanel(app_);
        timerControlFrame_.start();
        return false;
    }
    const bool isMouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease;
    const Element* element = tagOf(elements_, watched);
    auto is = [element](Element::Kind kind) { return element && element->kind == kind; };
    // Press, move and release on slots and headers go to columnMouseEvent, whose answer decides
    // whether the widget still receives the event.
    if (isMouse && (is(Element::Kind::Slot) || is(Element::Kind::Header)))
        return columnMouseEvent(*element, static_cast<QMouseEvent*>(event));
    // Everything below acts on releases only.
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    if (is(Element::Kind::IndirectPasteFace)) {
        clearIndirectPaste(app_);
        // Consumed, so the face does nothing more with the release.
        return true;
    }
    if (is(Element::Kind::CaptureOffFace)) {
        toggleCapture(app_.capture);
        return true;
    }
    if (is(Element::Kind::MenuButton)) {
        // The focus is parked only while the window is visible. MenuProgram1 through MenuProgram4
        // start a favourite program, MenuOptions opens the options dialog modally, and every other
        // index goes to the main-menu behaviour.
        if (isVisible())
            parkFocus();
        const int index = element->index;
        if (index >= MenuProgram1 && index <= MenuProgram4)
            startFavouriteProgram(app_, index);
        else if (index == MenuOptions)
            OptionsForm(app_, this).exec();
        else
            mainMenuReleased(app_, index);
        // Not consumed, so the button still gets its release and comes back up.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

bool EditWindow::columnMouseEvent(const Element& element, QMouseEvent* event)
{
    const bool header = element.kind == Element::Kind::Header;
    const ColumnKind column = element.column;
    const int slot = header ? -1 : element.index;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on a slot stops browsing playback; a press on a header leaves it playing.
        if (!header)
            stopBrowsingIfPlaying(app_);
        // The press point, in twips, is where isDragDistance measures from.
        notePress(app_, twipsOf(event->position()));
        return false;
    case QEvent::MouseMove:
        // A drag starts once, on the first move with a button held that passes the drag distance,
        // and only if dragKindFrom gives a kind for this column and slot.
        if (event->buttons() != Qt::NoButton && !dragging_ && isDragDistance(app_, twipsOf(event->position()))) {
            const DragKind kind = dragKindFrom(app_, column, slot);
            if (kind != DragKind::None) {
                dragging_ = true;
                // Left counts 1 and right counts 2. Right alone gives 2 and the copy cursor; left
                // alone gives 1 and left with right gives 3, both with the move cursor.
                const qint16 buttons = qint16((event->buttons() & Qt::LeftButton ? 1 : 0)
                                              + (event->buttons() & Qt::RightButton ? 2 : 0));
                startDrag(app_, kind, slot, buttons);
                setCursor(buttons == 2 ? Qt::DragCopyCursor : Qt::DragMoveCursor);
            }
        }
        // With no drag under way, moves are hover: the delete area is hidden and the header or
        // slot under the pointer is shown.
        if (!dragging_) {
            hideTrash(app_);
            if (header)
                pointerOverHeader(app_, column);
            else
                pointerOverSlot(app_, column, slot);
        }
        return false;
    // Only releases get past the switch, since eventFilter sends nothing but press, move and
    // release here.
    default:
        break;
    }
    // A release that ends a drag drops at its screen point and is consumed, whatever part lies
    // under it.
    if (dragging_) {
        dragging_ = false;
        unsetCursor();
        drop(event->globalPosition().toPoint());
        return true;
    }
    if (header) {
        // A right release on a header runs the header's right-click behaviour, then the
        // group-chooser check. A left release toggles the column on top. Other buttons do nothing
        // but are still consumed.
        if (event->button() == Qt::RightButton) {
            headerRightClicked(app_, column);
            headerOpensGroupChooser(app_, column);
        }
        else if (event->button() == Qt::LeftButton)
            toggleOnTopColumn(app_, column);
        return true;
    }
    // Any button other than left or right maps to Other.
    const SlotButton button = event->button() == Qt::LeftButton ? SlotButton::Left
        : event->button() == Qt::RightButton                    ? SlotButton::Right
                                                                 : SlotButton::Other;
    // The same call serves letter-key pastes in keyReleaseEvent, where it is always given the left
    // button.
    if (slotReleased(app_, column, slot, button, event->modifiers()))
        showMinimized();
    return true;
}

void EditWindow::actionButtonReleased(ActionButton which)
{
    parkFocus();
    // Dial gets the window as its parent, and Strip minimizes only when the plain-text paste
    // returns true. Every other button goes to the link behaviour.
    if (which == ActionButton::Dial)
        dialPointedClip(app_, this);
    else if (which != ActionButton::Strip)
        linkButtonReleased(app_, which);
    else if (pastePointedClipAsPlainText(app_))
        showMinimized();
}

void EditWindow::drop(QPoint global)
{
    switch (dropPanels_->targetAt(global)) {
    case DropTarget::BulkUsingLastSpacing:
        // Both bulk drops hide the delete area first, then paste the files of the dragged column's
        // clips.
        hideTrash(app_);
        dropUsingLastSpacing(app_, draggedColumnClipFiles(app_));
        break;
    case DropTarget::BulkChoosingSpacing:
        hideTrash(app_);
        dropChoosingSpacing(app_, draggedColumnClipFiles(app_));
        break;
    case DropTarget::Trash:
        deleteDragSource(app_);
        break;
    case DropTarget::EditIn: {
        // The index is -1 on the frame's margin between labels, and then nothing runs; otherwise
        // 0..3 becomes favourite program 1..4.
        const int index = dropPanels_->editInIndexAt(global);
        if (isVisible())
            parkFocus();
        if (index >= 0 && editInFavouriteProgram(app_, index + 1))
            showMinimized();
        break;
    }
    case DropTarget::None:
        // A drop outside every panel falls through to the column under the point.
        dropOnColumnAt(global);
        break;
    }
}

void EditWindow::dropOnColumnAt(QPoint global)
{
    // Walks up from the deepest widget under the point; parts with no column are passed over. The
    // first part with a column decides, giving its slot index, or -1 for a frame or header. A
    // point outside every column drops nothing.
    for (const QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        const Element* element = tagOf(elements_, w);
        if (!element || element->column == ColumnKind::None)
            continue;
        dropOnColumn(app_, element->column, element->kind == Element::Kind::Slot ? element->index : -1);
        return;
    }
}

void EditWindow::parkFocus()
{
    holdFocus_->setFocus();
    noteFocusHolderFocused(app_);
}

void EditWindow::keyPressEvent(QKeyEvent* event)
{
    // Characters typed into the search box stay in the box; their releases do nothing while
    // it is open, swallowed or not.
    if (!event->isAutoRepeat())
        keyPressed(app_.keys, virtualKeyOf(*event));
    QWidget::keyPressEvent(event);
}

void EditWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are ignored, as auto-repeat presses are, so each key counts once.
    if (event->isAutoRepeat())
        return;
    const Qt::KeyboardModifiers held = event->modifiers();
    // Bit flags: Shift with Ctrl gives ShiftHeld + CtrlHeld, and Alt adds AltHeld.
    const int modifiers = (held & Qt::ShiftModifier ? ShiftHeld : 0) + (held & Qt::ControlModifier ? CtrlHeld : 0)
        + (held & Qt::AltModifier ? AltHeld : 0);
    const KeyOutcome outcome = keyReleased(app_, *this, virtualKeyOf(*event), modifiers);
    // A name click in the outcome opens the group or library chooser for the control column.
    if (outcome.chooser == NameClick::Group)
        chooseGroupOfControlColumn(app_);
    else if (outcome.chooser == NameClick::Library)
        chooseLibraryOfControlColumn(app_);
    // The panel Space opened takes the keys typed right after it.
    app_.edit.notifyIfChanged();
    // Find next runs after the pending change has been rendered.
    if (outcome.findNext)
        searchPanel_->findNext();
    const std::optional<LetterPaste>& paste = outcome.paste;
    // The keypad flag is stripped, so a key from the number pad pastes with the same modifiers as
    // one from the main keys.
    if (paste && slotReleased(app_, paste->column, paste->slot, SlotButton::Left, held & ~Qt::KeypadModifier))
        showMinimized();
}

EditWindow::State EditWindow::showState() const
{
    // A hidden window counts as minimized.
    if (!isVisible() || isMinimized())
        return State::Minimized;
    return isMaximized() ? State::Maximized : State::Normal;
}

void EditWindow::watchControlPanel()
{
    const QPoint pointer = QCursor::pos();
    const QPoint origin = controlPanel_->mapToGlobal(QPoint(0, 0));
    // Pixel coordinates are scaled to twips: at 15 twips per pixel, a panel origin of (100, 200)
    // becomes (1500, 3000).
    const QRect panel(origin.x() * tppX_, origin.y() * tppY_, controlPanel_->width() * tppX_,
                      controlPanel_->height() * tppY_);
    // The watch stops once controlPanelWatch returns false, until the preview panel starts it
    // again.
    if (!controlPanelWatch(app_, QPoint(pointer.x() * tppX_, pointer.y() * tppY_), panel))
        timerControlFrame_.stop();
}

void EditWindow::placeAt(int topTwips, int leftTwips)
{
    // Truncates, unlike px: 14 twips at 15 per pixel gives 0 here but 1 through px.
    move(leftTwips / tppX_, topTwips / tppY_);
}

void EditWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // frameGeometry includes the window manager's frame, so the stored corner is the same outer
    // corner that move() sets in placeAt.
    const QPoint p = frameGeometry().topLeft();
    app_.edit.windowPosition = QPoint(p.x() * tppX_, p.y() * tppY_);
    // The window manager frames the window only after it is shown, so the caption's height
    // measured then is 0; each move brings the frame as it is.
    app_.frame.captionHeight = captionHeightTwips();
}

void EditWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Any resize stops browsing playback.
    stopBrowsingIfPlaying(app_);
}

int EditWindow::captionHeightTwips() const
{
    // The distance from the frame's top to the client area's top, in twips.
    return (geometry().top() - frameGeometry().top()) * tppY_;
}

std::optional<QPoint> EditWindow::normalPositionTwips()
{
    // Null while hidden, minimized or maximized, so only a normal window's position is reported.
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return std::nullopt;
    const QPoint p = frameGeometry().topLeft();
    return QPoint(p.x() * tppX_, p.y() * tppY_);
}

void EditWindow::endProgram()
{
    QApplication::exit(0);
}

void EditWindow::restoreFromTray()
{
    // showNormal leaves the minimized state, which makes changeEvent put the window back in the
    // task bar; raise and activate then bring it to the front.
    showNormal();
    raise();
    activateWindow();
}

// Minimized to the tray, the window stays iconified but leaves the task bar: the tray icon
// is the way back, and the window manager can still restore it for a second copy.
void EditWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Any state change, whether minimize, maximize or restore, stops browsing playback.
    stopBrowsingIfPlaying(app_);
    // The task bar is skipped only while minimized with the tray setting on; any other state
    // clears the skip again.
    const bool toTray = app_.settings.minimizeToTray == 1 && (windowState() & Qt::WindowMinimized);
    app_.platform.windows->setSkipTaskbar(winId(), toTray);
    // The tray hears of state changes only when the tray setting is on.
    if (app_.settings.minimizeToTray == 1)
        emit trayStateChanged();
}

void EditWindow::closeEvent(QCloseEvent* event)
{
    // With the tray setting on, a close that comes from the window system minimizes the window
    // instead. A close that is not spontaneous ends the program.
    if (app_.settings.minimizeToTray == 1 && event->spontaneous()) {
        event->ignore();
        showMinimized();
        return;
    }
    event->accept();
    QApplication::exit(0);
}

} // namespace tc
