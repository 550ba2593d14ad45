#pragma once
#include <QFrame>
#include <QImage>
#include <functional>

class QLabel;

namespace tc {

struct PreviewView;

// The preview panel of the main window: the pointed clip's text, or its picture in front of
// the text, scaled down to fit and centred.
class PreviewPanel : public QFrame {
public:
    // `rect` converts a rectangle in twips to pixels of the window; `twipsPerPixel` the other
    // way for sizes.
    PreviewPanel(QWidget* window, const std::function<QRect(const QRect&)>& rect, int twipsPerPixel);
    void render(const PreviewView& view, bool bold);

private:
    void showPicture(const QImage& picture);

    std::function<QRect(const QRect&)> rect_;
    int twipsPerPixel_;
    QLabel* label_ = nullptr;
    QFrame* picturePanel_ = nullptr;
    QLabel* image_ = nullptr;
    qint64 shownPicture_ = 0; // cache key of the picture the image shows
};

} // namespace tc
