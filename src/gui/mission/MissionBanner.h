#pragma once
// The Mission Wizard's decorative banner, drawn from an embedded picture.

#include <QPixmap>

namespace tarkun::gui {

constexpr int MissionBannerWidth = 120;
constexpr int MissionBannerHeight = 199;

QPixmap missionBannerPixmap();

} // namespace tarkun::gui
