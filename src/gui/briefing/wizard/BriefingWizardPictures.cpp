#include "gui/briefing/wizard/BriefingWizardPictures.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tarkun::gui {

namespace {

// A fixed scatter of stars: the same picture on every run.
void drawStars(QPainter& p, int w, int h, int count, unsigned seed)
{
    unsigned s = seed;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return (s >> 16) & 0x7FFFu;
    };
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(next() % static_cast<unsigned>(w));
        const int y = static_cast<int>(next() % static_cast<unsigned>(h));
        const int shade = 120 + static_cast<int>(next() % 136u);
        p.setPen(QColor(shade, shade, std::min(255, shade + 30)));
        p.drawPoint(x, y);
    }
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

QPixmap briefWizBannerPixmap()
{
    QImage image = canvas(BriefWizBannerWidth, BriefWizBannerHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, BriefWizBannerHeight);
    sky.setColorAt(0, QColor(8, 10, 40));
    sky.setColorAt(1, QColor(40, 16, 70));
    p.fillRect(image.rect(), sky);
    drawStars(p, BriefWizBannerWidth, BriefWizBannerHeight, 90, 7u);
    // A sheet of briefing paper with text lines and a rolled top.
    const QRectF sheet(22, 46, 76, 104);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(236, 230, 206));
    p.drawRoundedRect(sheet, 3, 3);
    p.setBrush(QColor(210, 200, 170));
    p.drawRoundedRect(QRectF(18, 40, 84, 10), 5, 5);
    p.setPen(QPen(QColor(40, 120, 60), 2));
    for (int i = 0; i < 7; ++i) {
        const qreal y = 62 + i * 11;
        p.drawLine(QPointF(30, y), QPointF(i % 3 == 2 ? 70 : 90, y));
    }
    // A wand's star in the corner of the sheet.
    QPainterPath star;
    const QPointF c(92, 150);
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 6 : 14;
        const qreal a = 3.14159265 / 5 * i - 3.14159265 / 2;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(255, 210, 40));
    p.drawPath(star);
    p.setPen(QPen(QColor(180, 140, 90), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(78, 164), QPointF(60, 186));
    return QPixmap::fromImage(image);
}

QPixmap descentThumbPixmap()
{
    QImage image = canvas(ThumbWidth, ThumbHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, ThumbWidth, ThumbHeight);
    wall.setColorAt(0, QColor(70, 20, 10));
    wall.setColorAt(1, QColor(20, 8, 4));
    p.fillRect(image.rect(), wall);
    // A mine shaft running into the distance.
    p.setPen(QPen(QColor(200, 120, 40), 1));
    for (int i = 0; i < 5; ++i) {
        const qreal inset = 6 + i * 7.5;
        p.drawRect(QRectF(inset, inset * 0.75, ThumbWidth - 2 * inset, ThumbHeight - 1.5 * inset));
    }
    p.setBrush(QColor(255, 190, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(50, 37.5), 3, 3);
    return QPixmap::fromImage(image);
}

QPixmap end01ThumbPixmap()
{
    QImage image = canvas(ThumbWidth, ThumbHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawStars(p, ThumbWidth, ThumbHeight, 40, 11u);
    // A planet rising over the bottom edge.
    QRadialGradient planet(QPointF(40, 110), 70, QPointF(30, 70));
    planet.setColorAt(0, QColor(120, 170, 255));
    planet.setColorAt(0.8, QColor(20, 60, 140));
    planet.setColorAt(1, QColor(5, 15, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(QPointF(50, 120), 75, 70);
    return QPixmap::fromImage(image);
}

QPixmap starsThumbPixmap()
{
    QImage image = canvas(ThumbWidth, ThumbHeight);
    QPainter p(&image);
    drawStars(p, ThumbWidth, ThumbHeight, 110, 23u);
    return QPixmap::fromImage(image);
}

QPixmap thumbOf(const QPixmap& picture, bool crossed)
{
    QPixmap thumb = picture.isNull() ? QPixmap(ThumbWidth, ThumbHeight)
                                     : picture.scaled(ThumbWidth, ThumbHeight, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
    if (picture.isNull())
        thumb.fill(Qt::black);
    if (crossed) {
        QPainter p(&thumb);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(0, 0, thumb.width() - 1, thumb.height() - 1);
        p.drawLine(0, thumb.height() - 1, thumb.width() - 1, 0);
    }
    return thumb;
}

} // namespace tarkun::gui
