#pragma once
#include "core/HelpKey.h"

#include <QFrame>
#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tc {

struct App;
struct EditView;

// The browsing panel in the main window's lower right: the names of the group view it acts
// on, the recorder buttons that step and play through its groups, the speed, the next empty
// group, naming and deleting. A thin view: the browsing behaviour does the work.
class BrowsePanel : public QFrame {
    Q_OBJECT
public:
    using PixelRect = std::function<QRect(const QRect& twips)>;
    using TagQuickHelp = std::function<void(QWidget* control, HelpKey key, int index)>;

    // `parkFocus` moves the focus to the window's focus holder, so that no button keeps it.
    BrowsePanel(App& app, QWidget* parent, const PixelRect& pxRect, std::function<void()> parkFocus);
    // Pointing at each control shows its quick help through `tag`.
    void tagControls(const TagQuickHelp& tag);
    void render(const EditView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& caption, const QRect& twips, const std::function<void()>& released);
    // Runs a handler of the panel: the focus goes to the holder first, and the panel shows
    // the outcome even when nothing in the window changed (a button must not stay down).
    void act(const std::function<void()>& handler);

    App& app_;
    PixelRect pxRect_;
    std::function<void()> parkFocus_;
    std::array<QRadioButton*, 2> controlColumn_{};
    QLabel* showGroupName_ = nullptr;
    QPushButton* nameGroup_ = nullptr;
    std::array<QPushButton*, 6> video_{}; // by RecorderButton; [5] is hidden
    QButtonGroup* videoGroup_ = nullptr;
    std::array<QPushButton*, 3> speed_{};
    QButtonGroup* speedGroup_ = nullptr;
    QPushButton* emptyGroup_ = nullptr;
    QLabel* showLibName_ = nullptr;
    QPushButton* nameLibrary_ = nullptr;
    QPushButton* deleteLibrary_ = nullptr;
    QLabel* showFolder_ = nullptr;
};

} // namespace tc
