/*
 * Builds the preview panel from twip rectangles and renders a PreviewView into it. A word-wrapped
 * text label sits inside a margin, and a hidden picture frame covering the contents lies over it,
 * with an image label placed by fitPictureInBox. render sets boldness and text, spreading out long
 * web addresses, then shows or hides the picture, which is placed again only when its cache key
 * changes.
 */
#include "views/mainwindow/PreviewPanel.h"

#include "capture/PictureFit.h"
#include "columns/ClipNaming.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QtColour.h"

#include <QLabel>
#include <QPixmap>

namespace tc {
namespace {

constexpr int kTextMargin = 60;     // twips around the text label
constexpr int kWrapAllowance = 60;  // twips: a web address this close to the label's width wraps

} // namespace

PreviewPanel::PreviewPanel(QWidget* window, const std::function<QRect(const QRect&)>& rect, int twipsPerPixel)
    : QFrame(window), rect_(rect), twipsPerPixel_(twipsPerPixel)
{
    setObjectName(QStringLiteral("PreviewPanel"));
    setGeometry(rect_(layout::kPreviewPanel));
    setFrameShape(QFrame::Box);
    paintBackground(this, kWhite);
    setMouseTracking(true);

    const QSize panel = layout::kPreviewPanel.size();
    label_ = new PlainLabel(this);
    label_->setObjectName(QStringLiteral("PreviewText"));
    // The label is inset kTextMargin on every side, so it is 120 twips narrower and shorter than
    // the panel.
    label_->setGeometry(rect_({kTextMargin, kTextMargin, panel.width() - 2 * kTextMargin,
                               panel.height() - 2 * kTextMargin}));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    picturePanel_ = new QFrame(this);
    picturePanel_->setObjectName(QStringLiteral("PicturePanel"));
    // contentsRect is the frame's inside, in pixels, so the picture frame leaves the panel's box
    // border visible.
    picturePanel_->setGeometry(contentsRect());
    paintBackground(picturePanel_, kWhite);
    picturePanel_->hide();
    image_ = new PlainLabel(picturePanel_);
    image_->setObjectName(QStringLiteral("Picture"));
    image_->setScaledContents(true);

    // The pointer over any part of the panel is the panel's own event.
    for (QWidget* part : {static_cast<QWidget*>(label_), static_cast<QWidget*>(picturePanel_),
                          static_cast<QWidget*>(image_)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PreviewPanel::render(const PreviewView& view, bool bold)
{
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
    QString text = view.text;
    // An address has no blanks to wrap at: spread it out when it does not fit on one line.
    if (view.textIsWebAddress
        && QFontMetrics(font).horizontalAdvance(text) > label_->width() - kWrapAllowance / twipsPerPixel_)
        text = wrappable(text);
    label_->setText(text);

    picturePanel_->setVisible(view.pictureShown);
    if (view.pictureShown)
        showPicture(view.picture);
}

void PreviewPanel::showPicture(const QImage& picture)
{
    // An equal cache key means the same image data, so the image keeps its geometry and pixmap.
    if (picture.cacheKey() == shownPicture_)
        return;
    shownPicture_ = picture.cacheKey();
    // The fit is worked out in twips: the picture's pixel size and the frame's size are both
    // multiplied by twipsPerPixel_, and rect_ turns the resulting box back into pixels inside
    // picturePanel_.
    const QSize container = picturePanel_->size() * twipsPerPixel_;
    const PictureBox box = fitPictureInBox(picture.size() * twipsPerPixel_, container);
    image_->setGeometry(rect_({box.left, box.top, box.width, box.height}));
    image_->setPixmap(QPixmap::fromImage(picture));
}

} // namespace tc
