#pragma once
// A level's map, drawn by the core as the camera sees it: drag with the left button to turn
// it, with the right or middle button to move it, the wheel zooms, F fits it in again.

#include "level/LevelMap.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace tarkun::gui {

class LevelMapView : public QWidget {
    Q_OBJECT
public:
    explicit LevelMapView(QWidget* parent = nullptr);

    void setMap(LevelMap map);
    const LevelMap& map() const { return map_; }
    // Looks from that side, the whole level in view.
    void setView(MapView view);
    // The whole level in view again, seen from where it is now.
    void fit();
    const MapCamera& camera() const { return camera_; }
    // The picture as it is painted now.
    RgbaImage picture() const;
    QSize sizeHint() const override { return {320, 240}; }

signals:
    void cameraChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void changed();

    LevelMap map_;
    MapCamera camera_;
    QImage cached_;
    QPoint last_;
    bool dragging_ = false;
};

} // namespace tarkun::gui
