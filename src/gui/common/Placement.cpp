#include "gui/common/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarkun::gui {

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace tarkun::gui
