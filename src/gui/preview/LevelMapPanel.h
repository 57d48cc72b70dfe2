#pragma once
// The preview of a level: its map with a button for each view and one that fits it in, and
// the legend of the marks.

#include "level/LevelMap.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tarkun::gui {

class LevelMapView;

class LevelMapPanel : public QWidget {
    Q_OBJECT
public:
    explicit LevelMapPanel(QWidget* parent = nullptr);
    void setLevel(const Level& level);
    // Small: the pane's width is the list's business, the map fills what it gets.
    QSize sizeHint() const override { return {240, 240}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

    LevelMapView* view_ = nullptr;
    QToolButton* topButton_ = nullptr;
    QToolButton* frontButton_ = nullptr;
    QToolButton* sideButton_ = nullptr;
    QToolButton* isoButton_ = nullptr;
    QToolButton* fitButton_ = nullptr;
    QLabel* legend_ = nullptr;
};

} // namespace tarkun::gui
