/*
 * Builds the browsing panel's controls at fixed twip rectangles, turned into pixels by the
 * window's converter, and sends every click through act. act parks the focus, runs a browsing or
 * naming behaviour on the app, then redraws the panel from the edit state. The recorder buttons
 * and the speed buttons each sit in an exclusive button group, so render shows a state by checking
 * one member. The recorder group has an extra hidden member that is checked when no visible
 * recorder button should look pressed. Clicks on the two name labels reach the panel through its
 * event filter.
 */
#include "views/mainwindow/BrowsePanel.h"

#include "chooser/ChooserFlow.h"
#include "core/App.h"
#include "core/EditState.h"
#include "window/Browsing.h"
#include "store/SettingsRecord.h"
#include "views/widgets/LabelViewRender.h"
#include "views/widgets/PlainLabel.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tc {
namespace {

// The panel's design, in twips inside the panel.
constexpr QRect kControlColumnOptions[2] = {{120, 60, 1650, 300}, {1870, 60, 1650, 300}};
constexpr QRect kShowGroupName{120, 420, 1960, 300};
constexpr QRect kNameGroupButton{2140, 420, 1380, 300};
// From left to right: "<", "<<", "Stop", ">>", ">".
constexpr int kRecorderOrder[] = {RecorderPrevious, RecorderPlayBackward, RecorderStop, RecorderPlayForward,
                                  RecorderNext};
// The five recorder buttons share kRecorderButton's shape and step right by the pitch. Position i
// gets left 120 + 690·i, so the fifth starts at 2880 and ends at 3520, the same right edge as the
// other rows (1870+1650, 2140+1380, 2420+1100).
constexpr int kRecorderLeft = 120;
constexpr int kRecorderPitch = 690;
constexpr QRect kRecorderButton{0, 810, 640, 330};
constexpr QRect kSpeedOptions[3] = {{120, 1200, 1100, 300}, {1270, 1200, 1100, 300}, {2420, 1200, 1100, 300}};
constexpr QRect kEmptyGroupButton{120, 1560, 3400, 300};
constexpr QRect kShowLibName{120, 1920, 1960, 300};
constexpr QRect kNameLibraryButton{2140, 1920, 1380, 300};
constexpr QRect kDeleteLibraryButton{120, 2280, 1500, 300};
constexpr QRect kShowFolder{1680, 2280, 1840, 300};

// Indexed by recorder button value, not by screen position as kRecorderOrder is.
const char* const kRecorderCaptions[] = {">", "<", ">>", "<<", "Stop", ""};
const char* const kSpeedCaptions[] = {"Slow", "Medium", "Fast"};

} // namespace

BrowsePanel::BrowsePanel(App& app, QWidget* parent, const PixelRect& pxRect, std::function<void()> parkFocus)
    : QFrame(parent), app_(app), pxRect_(pxRect), parkFocus_(std::move(parkFocus))
{
    setObjectName(QStringLiteral("BrowsePanel"));
    setFrameShape(QFrame::Box);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(i == 0 ? QStringLiteral(" Right Column") : QStringLiteral("Centre Column"), this);
        option->setGeometry(pxRect_(kControlColumnOptions[i]));
        option->setFocusPolicy(Qt::NoFocus);
        // The option's index, 0 or 1, is what the column choice receives.
        connect(option, &QRadioButton::clicked, this, [this, i] { act([this, i] { chooseControlColumn(app_, i); }); });
        controlColumn_[size_t(i)] = option;
    }
    auto addLabel = [this](const QRect& twips) {
        auto* label = new PlainLabel(this);
        label->setGeometry(pxRect_(twips));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    showGroupName_ = addLabel(kShowGroupName);
    showGroupName_->setObjectName(QStringLiteral("GroupName"));
    showLibName_ = addLabel(kShowLibName);
    showLibName_->setObjectName(QStringLiteral("LibraryName"));
    showFolder_ = addLabel(kShowFolder);
    // Only the two name labels get the pointing cursor and the filter; the folder label just shows
    // text.
    for (QLabel* name : {showGroupName_, showLibName_}) {
        name->setCursor(Qt::PointingHandCursor);
        name->installEventFilter(this);
    }
    nameGroup_ = addButton(QStringLiteral("Name Group"), kNameGroupButton, [this] { nameGroup(app_); });
    nameLibrary_ = addButton(QStringLiteral("Name Library"), kNameLibraryButton, [this] { nameLibrary(app_); });
    emptyGroup_ = addButton(QStringLiteral("Next Empty Group"), kEmptyGroupButton, [this] { nextEmptyGroup(app_); });
    deleteLibrary_ = addButton(QStringLiteral("Delete Library"), kDeleteLibraryButton,
                               [this] { deleteLibraryOfControlColumn(app_); });

    videoGroup_ = new QButtonGroup(this);
    // Screen position i takes button value kRecorderOrder[i], and video_ is filled by value, so
    // video_[RecorderStop] is the third button from the left.
    for (int i = 0; i < int(std::size(kRecorderOrder)); ++i) {
        const int index = kRecorderOrder[i];
        const QRect rect = kRecorderButton.translated(kRecorderLeft + i * kRecorderPitch, 0);
        video_[size_t(index)] = addButton(kRecorderCaptions[index], rect, [this, index] { recorderReleased(app_, index); });
    }
    // Selected whenever no recorder button is to look pressed.
    video_[RecorderHidden] = new QPushButton(this);
    video_[RecorderHidden]->hide();
    speedGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        speed_[size_t(i)] = addButton(kSpeedCaptions[i], kSpeedOptions[i], [this, i] { changeBrowseSpeed(app_, i); });
    // Each button is made checkable and given an id equal to its index. Because the group is
    // exclusive, checking one button in render unchecks the rest, and that includes the hidden
    // one.
    for (size_t i = 0; i < video_.size(); ++i) {
        video_[i]->setCheckable(true);
        videoGroup_->addButton(video_[i], int(i));
    }
    for (size_t i = 0; i < speed_.size(); ++i) {
        speed_[i]->setCheckable(true);
        speedGroup_->addButton(speed_[i], int(i));
    }
}

QPushButton* BrowsePanel::addButton(const QString& caption, const QRect& twips, const std::function<void()>& released)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(pxRect_(twips));
    button->setFocusPolicy(Qt::NoFocus);
    // The handler is copied into the connection, so the caller's function object may go out of
    // scope.
    connect(button, &QPushButton::clicked, this, [this, released] { act(released); });
    return button;
}

void BrowsePanel::act(const std::function<void()>& handler)
{
    parkFocus_();
    handler();
    // render runs after the handler, so it reads what the handler changed in app_.edit.
    render(app_.edit);
}

void BrowsePanel::tagControls(const TagQuickHelp& tag)
{
    // The panel itself is tagged, so pointing at its background shows the group controls' help.
    tag(this, HelpKey::GroupControls, 0);
    for (int i = 0; i < 2; ++i)
        tag(controlColumn_[size_t(i)], HelpKey::ControlColumnButtons, i);
    // Stops below RecorderHidden, so the invisible button gets no help tag.
    for (int i = 0; i < RecorderHidden; ++i)
        tag(video_[size_t(i)], HelpKey::BrowseButtons, i);
    for (int i = 0; i < 3; ++i)
        tag(speed_[size_t(i)], HelpKey::BrowseSpeed, i);
    tag(showGroupName_, HelpKey::GroupName, 0);
    tag(showLibName_, HelpKey::LibraryName, 0);
    tag(showFolder_, HelpKey::DataFolder, 0);
    tag(nameGroup_, HelpKey::NameGroupButton, 0);
    tag(nameLibrary_, HelpKey::NameLibraryButton, 0);
    tag(deleteLibrary_, HelpKey::DeleteLibraryButton, 0);
    tag(emptyGroup_, HelpKey::EmptyGroupButton, 0);
    // A move over a control would go on to the panel and show the panel's help instead.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setAttribute(Qt::WA_NoMousePropagation);
}

void BrowsePanel::render(const EditView& view)
{
    renderLabel(showGroupName_, view.showGroupName);
    renderLabel(showLibName_, view.showLibName);
    showFolder_->setText(view.showFolder);
    for (int i = 0; i < 2; ++i) {
        controlColumn_[size_t(i)]->setEnabled(view.twoGroupsMode);
        controlColumn_[size_t(i)]->setChecked(view.controlColumn == i);
    }
    // A browseState of 1 presses the play-forward button and 2 the play-backward button. Any other
    // value checks the hidden button, which unchecks both through the exclusive group.
    const int pressed = view.browseState == 1 ? RecorderPlayForward
        : view.browseState == 2               ? RecorderPlayBackward
                                              : RecorderHidden;
    video_[size_t(pressed)]->setChecked(true);
    // While playing, naming and single stepping are disabled; Stop and the play buttons stay
    // enabled.
    const bool stopped = view.browseState == 0;
    for (QPushButton* button : {nameGroup_, nameLibrary_, video_[RecorderNext], video_[RecorderPrevious]})
        button->setEnabled(stopped);
    // A stored speed outside 0..2 is clamped: 5 checks the third speed button, -1 the first.
    speed_[size_t(std::clamp(int(app_.settings.browseSpeed), 0, 2))]->setChecked(true);
}

bool BrowsePanel::eventFilter(QObject* watched, QEvent* event)
{
    // A release of any button but the right one opens a chooser; a right release falls through to
    // QFrame.
    if (event->type() == QEvent::MouseButtonRelease && (watched == showGroupName_ || watched == showLibName_)
        && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
        // Playback is stopped before the chooser opens.
        act([this, group = watched == showGroupName_] {
            stopBrowsingIfPlaying(app_);
            if (group)
                chooseGroupOfControlColumn(app_);
            else
                chooseLibraryOfControlColumn(app_);
        });
        // Consumed, so the label does nothing more with the release.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace tc
