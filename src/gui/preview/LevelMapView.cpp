#include "gui/preview/LevelMapView.h"

#include "gui/preview/PictureView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tarkun::gui {

namespace {

constexpr double HalfTurn = 3.14159265358979323846;

} // namespace

LevelMapView::LevelMapView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LevelMapView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 90);
    setToolTip(tr("Drag to turn the map, right-drag to move it, wheel to zoom, F to fit"));
    camera_ = cameraFor(MapView::Top);
}

void LevelMapView::setMap(LevelMap map)
{
    map_ = std::move(map);
    camera_ = cameraFor(MapView::Top);
    changed();
}

void LevelMapView::setView(MapView view)
{
    camera_ = cameraFor(view);
    changed();
}

void LevelMapView::fit()
{
    camera_.zoom = 1;
    camera_.panX = camera_.panY = 0;
    changed();
}

void LevelMapView::changed()
{
    cached_ = QImage();
    update();
    emit cameraChanged();
}

RgbaImage LevelMapView::picture() const
{
    return renderLevelMap(map_, std::max(width(), 1), std::max(height(), 1), camera_);
}

void LevelMapView::paintEvent(QPaintEvent*)
{
    if (cached_.size() != size())
        cached_ = toQImage(picture());
    QPainter painter(this);
    painter.drawImage(0, 0, cached_);
}

void LevelMapView::resizeEvent(QResizeEvent*)
{
    cached_ = QImage();
}

void LevelMapView::mousePressEvent(QMouseEvent* e)
{
    last_ = e->position().toPoint();
    dragging_ = true;
    setFocus(Qt::MouseFocusReason);
}

void LevelMapView::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_)
        return;
    const QPoint now = e->position().toPoint();
    const QPoint d = now - last_;
    last_ = now;
    if (e->buttons() & Qt::LeftButton) {
        camera_.yaw += d.x() * 0.01;
        camera_.pitch = std::clamp(camera_.pitch + d.y() * 0.01, -HalfTurn / 2, HalfTurn / 2);
    } else if (e->buttons() & (Qt::RightButton | Qt::MiddleButton)) {
        camera_.panX += d.x();
        camera_.panY += d.y();
    } else {
        return;
    }
    changed();
}

void LevelMapView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void LevelMapView::wheelEvent(QWheelEvent* e)
{
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const double factor = std::pow(1.25, steps);
    const double zoom = std::clamp(camera_.zoom * factor, 0.05, 500.0);
    // Zoom about the point under the pointer.
    const QPointF at = e->position();
    const double cx = (width() - 1) / 2.0 + camera_.panX, cy = (height() - 1) / 2.0 + camera_.panY;
    const double applied = zoom / camera_.zoom;
    camera_.panX += (at.x() - cx) * (1 - applied);
    camera_.panY += (at.y() - cy) * (1 - applied);
    camera_.zoom = zoom;
    changed();
    e->accept();
}

void LevelMapView::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F:
    case Qt::Key_Home:
        fit();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        camera_.zoom = std::min(camera_.zoom * 1.25, 500.0);
        changed();
        return;
    case Qt::Key_Minus:
        camera_.zoom = std::max(camera_.zoom / 1.25, 0.05);
        changed();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace tarkun::gui
