/*
 * Drives a particle animation from a timer and shows it through an off-screen image. Each tick
 * moves the particles, redraws the image, asks for a repaint and then lets a random draw change
 * the mode, which is announced through the status callback. Painting copies the image and moves
 * nothing, while resizing passes the new width to the animation.
 */
#include "gui/eyecandy/EyeCandyStrip.h"

#include <QPainter>
#include <QResizeEvent>

namespace tarkun::gui {

EyeCandyStrip::EyeCandyStrip(std::function<void(const QString&)> setStatus, QWidget* parent, Random& random)
    : QWidget(parent),
      setStatus_(std::move(setStatus)),
      gizmo_(0, StripHeight, random),
      picture_(1, StripHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("ShowBox"));
    setFixedHeight(StripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt no longer erases the background with this set, so paintEvent() has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(Qt::black);
    gizmotimer_.setObjectName(QStringLiteral("gizmotimer"));
    gizmotimer_.setInterval(TickMs);
    connect(&gizmotimer_, &QTimer::timeout, this, &EyeCandyStrip::tick);
    hide();
}

QSize EyeCandyStrip::sizeHint() const
{
    return {100, StripHeight};
}

void EyeCandyStrip::setRunning(bool running)
{
    running_ = running;
    setVisible(running);
    if (running)
        gizmotimer_.start();
    else
        gizmotimer_.stop();
}

void EyeCandyStrip::tick()
{
    if (!running_ || !isVisible())
        return;
    if (picture_.width() != width() && width() > 0) {
        // The new image starts with undefined pixels; draw() blackens it before the repaint can
        // show it.
        picture_ = QImage(width(), gizmo_.height, QImage::Format_RGB32);
    }
    gizmo_.step();
    gizmo_.draw(picture_);
    update();
    switch (gizmo_.randomSwitch()) {
    case ParticleAnimation::AnimationSwitch::Snow:
        if (setStatus_)
            setStatus_(tr("Oh no! It's snowing!"));
        break;
    case ParticleAnimation::AnimationSwitch::Balls:
        if (setStatus_)
            setStatus_(tr("Ack! Bouncing balls!"));
        break;
    case ParticleAnimation::AnimationSwitch::None:
        break;
    }
}

void EyeCandyStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // After a widening the picture keeps its old width until the next tick, so black fills the
    // rest.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, picture_);
}

void EyeCandyStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int newWidth = event->size().width();
    // The strip has no width until it is first laid out: the particles are spread over
    // the first real width instead of all starting at the left edge.
    const bool firstWidth = gizmo_.width <= 0 && newWidth > 0;
    gizmo_.width = newWidth;
    if (firstWidth)
        gizmo_.init();
}

} // namespace tarkun::gui
