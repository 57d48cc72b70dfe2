/*
 * Draws an image centred in the widget, with paintEvent taking the size from scale, which is
 * worked out anew from the widget's current size at each call, so a resize needs no extra step.
 */
#include "gui/preview/PictureView.h"

#include "picture/Picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarkun::gui {

QImage toQImage(const RgbaImage& image)
{
    // The inner QImage only borrows the pixel buffer; copy() gives the result its own, so it can
    // outlive the source.
    return QImage(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888).copy();
}

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(64, 48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

double PictureView::scale() const
{
    if (image_.isNull())
        return 1;
    const double fit = std::min(static_cast<double>(width()) / image_.width(), static_cast<double>(height()) / image_.height());
    // A 100 x 50 image in a 350 x 200 widget fits 3.5 times and is drawn at 3. Below 1 the
    // fraction stays, as rounding down would give 0.
    return fit >= 1 ? std::floor(fit) : fit;
}

QSize PictureView::sizeHint() const
{
    // Steady, so that a pane does not change its width from one picture to the next.
    return {320, 200};
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (image_.isNull())
        return;
    const double s = scale();
    // A long thin picture scaled down could round to a height of 0; one pixel is kept.
    const QSize size(std::max(1, static_cast<int>(image_.width() * s)), std::max(1, static_cast<int>(image_.height() * s)));
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    if (image_.hasAlphaChannel()) {
        for (int y = target.top(); y <= target.bottom(); y += 8)
            for (int x = target.left(); x <= target.right(); x += 8)
                p.fillRect(QRect(x, y, 8, 8).intersected(target), ((x - target.left()) / 8 + (y - target.top()) / 8) % 2
                                                                     ? QColor(200, 200, 200)
                                                                     : QColor(240, 240, 240));
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, s < 1);
    p.drawImage(target, image_);
}

} // namespace tarkun::gui
