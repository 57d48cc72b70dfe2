#pragma once
// Window placement shared by the dialogs.

class QWidget;

namespace tarkun::gui {

// Moves a window so that its frame is centred on the screen it is on (the primary screen
// when it has none yet).
void CentreOnScreen(QWidget& window);

} // namespace tarkun::gui
