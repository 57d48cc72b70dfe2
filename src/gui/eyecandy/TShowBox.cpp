/*
 * Ties a timer, a particle model and a picture buffer together in one widget. SetRunning()
 * switches the timer and the visibility together, and Tick() does the work of a frame, leaving the
 * result in the buffer for paintEvent() to show. The model takes its width from resizeEvent(),
 * whereas the buffer catches up at the following tick.
 */
#include "gui/eyecandy/TShowBox.h"

#include <QPainter>
#include <QResizeEvent>

namespace tarkun::gui {

TShowBox::TShowBox(std::function<void(const QString&)> setStatus, QWidget* parent, TRandom& random)
    : QWidget(parent),
      setStatus_(std::move(setStatus)),
      gizmo_(0, StripHeight, random),
      picture_(1, StripHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("ShowBox"));
    setFixedHeight(StripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(Qt::black);
    gizmotimer_.setObjectName(QStringLiteral("gizmotimer"));
    gizmotimer_.setInterval(TickMs);
    connect(&gizmotimer_, &QTimer::timeout, this, &TShowBox::Tick);
    hide();
}

QSize TShowBox::sizeHint() const
{
    return {100, StripHeight};
}

void TShowBox::SetRunning(bool running)
{
    running_ = running;
    setVisible(running);
    if (running)
        gizmotimer_.start();
    else
        gizmotimer_.stop();
}

void TShowBox::Tick()
{
    // The timer keeps firing while a parent window is hidden; the animation then stands still.
    if (!running_ || !isVisible())
        return;
    if (picture_.width() != width() && width() > 0) {
        picture_ = QImage(width(), gizmo_.height, QImage::Format_RGB32);
    }
    gizmo_.Step();
    gizmo_.Draw(picture_);
    update();
    // The switch comes after the drawing, so a new mode first shows in the next frame.
    switch (gizmo_.RandomSwitch()) {
    case TGizmo::TSwitch::Snow:
        if (setStatus_)
            setStatus_(tr("Oh no! It's snowing!"));
        break;
    case TGizmo::TSwitch::Balls:
        if (setStatus_)
            setStatus_(tr("Ack! Bouncing balls!"));
        break;
    case TGizmo::TSwitch::None:
        break;
    }
}

void TShowBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, picture_);
}

void TShowBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int newWidth = event->size().width();
    // The strip has no width until it is first laid out: the particles are spread over
    // the first real width instead of all starting at the left edge.
    const bool firstWidth = gizmo_.width <= 0 && newWidth > 0;
    // Later resizes leave the particles where they are: after narrowing from 800 to 400, a flake
    // at x 600 is set to 0 in the next Step() before it moves.
    gizmo_.width = newWidth;
    if (firstWidth)
        gizmo_.Init();
}

} // namespace tarkun::gui
