#pragma once
// A dark desktop theme, for trying the windows on one: the Fusion style with dark colours in
// which every text, frame and indicator keeps a contrast of at least 4.5:1 against what it is
// drawn on, enabled or disabled.

#include <QColor>
#include <QPalette>

class QStyle;

namespace tarkun::gui {

QPalette darkPalette();

// WCAG contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L1 the lighter.
double contrastRatio(const QColor& a, const QColor& b);

// Fusion, its check boxes and radio circles framed in the palette's Text colour (Fusion's own
// frame, a shade of Window, hardly shows on a dark Base). The caller owns it.
QStyle* createDarkStyle();

// The application in the dark style and palette.
void useDarkPalette();

} // namespace tarkun::gui
