#pragma once
// The Briefing Wizard's own drawings: the decorative panel and previews of the three
// built-in backgrounds.

#include <QPixmap>

namespace tarkun::gui {

constexpr int BriefWizBannerWidth = 120;
constexpr int BriefWizBannerHeight = 199;
constexpr int ThumbWidth = 100;
constexpr int ThumbHeight = 75;

QPixmap briefWizBannerPixmap();
QPixmap descentThumbPixmap();
QPixmap end01ThumbPixmap();
QPixmap starsThumbPixmap();
// picture scaled to a thumbnail; when crossed, two red lines 3 pixels wide corner to corner.
QPixmap thumbOf(const QPixmap& picture, bool crossed);

} // namespace tarkun::gui
