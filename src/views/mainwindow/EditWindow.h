#pragma once
#include "core/ColumnKind.h"
#include "core/HelpKey.h"
#include "core/MainWindowHost.h"
#include "views/mainwindow/ActionButtonsView.h"
#include "views/mainwindow/DropPanels.h"
#include "views/mainwindow/LetterMasks.h"
#include "views/mainwindow/PreviewPanel.h"
#include "views/mainwindow/SearchPanel.h"
#include "window/WindowControl.h"

#include <QHash>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <tuple>

#include <QFrame>
class QLabel;
class QPushButton;
class QMouseEvent;

namespace tc {

struct App;
class BrowsePanel;
class QuickHelpPanel;

// The main window: a thin view of the App's edit state that forwards the user's actions.
class EditWindow : public QWidget, public MainWindowHost, public WindowControl {
    Q_OBJECT
public:
    explicit EditWindow(App& app);
    ~EditWindow() override;

    // Places the window at the remembered position (twips).
    void placeAt(int topTwips, int leftTwips);
    // Height of the caption bar in twips, as the window manager framed this window.
    int captionHeightTwips() const;
    void restoreFromTray();

    std::optional<QPoint> normalPositionTwips() override;
    void endProgram() override;
    State showState() const override;
    void minimizeWindow() override { showMinimized(); }
    void restoreAndShowWindow() override { restoreFromTray(); }

    QFrame* columnFrame(ColumnKind kind) const { return columns_[size_t(kind)].frame; }
    QPushButton* actionButton(ActionButton which) const { return actionButtons_->button(which); }
    QLabel* helpLabel(int index) const; // 0: the title, 1: the text

signals:
    // The window was minimized while it minimizes to the tray, or shown again.
    void trayStateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a widget of the window is, for the handlers of its mouse events.
    struct Element {
        enum class Kind : quint8 { Slot, Header, Frame, MenuButton, IndirectPasteFace, CaptureOffFace };
        Kind kind;
        ColumnKind column = ColumnKind::None;
        int index = 0; // the slot or the menu button
    };
    struct HelpTag {
        HelpKey key;
        qint16 index;
    };

    struct ColumnWidgets {
        QFrame* frame = nullptr;
        QLabel* header = nullptr;
        std::array<QLabel*, 30> slotLabels{};
        QLabel* frown = nullptr;    // indirect paste is on
        QLabel* redFrown = nullptr; // capture is off
    };

    int px(int twips) const;
    QRect pxRect(const QRect& twips) const;
    void buildColumn(ColumnKind kind, int left);
    void buildRightPanels();
    void buildSwitches();
    QLabel* addFace(QWidget* parent, const QRect& twips, const QColor& colour, Element::Kind kind);
    void render();
    // The switches of the program that the window shows besides the edit state.
    [[nodiscard]] std::tuple<bool, qint16, qint16> shownSwitches() const;
    // Pointing at the control shows the quick help under `key` and `index`.
    void tagQuickHelp(QWidget* control, HelpKey key, int index = 0);
    void tagQuickHelpControls();
    void watchControlPanel();
    // Moves the keyboard focus to the window's invisible focus holder after a button press.
    void parkFocus();
    // Mouse events on slots and headers: presses, drags and drops, clicks.
    bool columnMouseEvent(const Element& element, QMouseEvent* event);
    void actionButtonReleased(ActionButton which);
    void drop(QPoint global);
    void dropOnColumnAt(QPoint global);
    QPointF twipsOf(QPointF pixels) const { return {pixels.x() * tppX_, pixels.y() * tppY_}; }

    App& app_;
    int tppX_;
    int tppY_;
    std::array<ColumnWidgets, 5> columns_{};
    QWidget* holdFocus_ = nullptr;
    QuickHelpPanel* helpPanel_ = nullptr;
    QPushButton* minimizeButton_ = nullptr;
    SearchPanel* searchPanel_ = nullptr;
    PreviewPanel* previewPanel_ = nullptr;
    ActionButtonsView* actionButtons_ = nullptr;
    QFrame* controlPanel_ = nullptr;
    std::array<QPushButton*, 12> menuButtons_{};
    QPushButton* captureButton_ = nullptr;
    std::array<QPushButton*, 2> pasteModeButtons_{};
    BrowsePanel* browsePanel_ = nullptr;
    QTimer timerControlFrame_;
    std::unique_ptr<DropPanels> dropPanels_;
    LetterMasks letterMasks_{[this](const QRect& twips) { return pxRect(twips); }};
    bool dragging_ = false;
    QHash<const QObject*, Element> elements_;
    QHash<const QObject*, HelpTag> helpTags_;
    std::tuple<bool, qint16, qint16> renderedSwitches_{};
};

} // namespace tc
