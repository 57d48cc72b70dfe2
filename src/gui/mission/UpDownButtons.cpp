/*
 * Stacks two arrow buttons without a gap and passes their clicks on as the widget's own signals.
 */
#include "gui/mission/UpDownButtons.h"

#include <QVBoxLayout>

namespace tarkun::gui {

UpDownButtons::UpDownButtons(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_->setObjectName(QStringLiteral("Up"));
    down_->setObjectName(QStringLiteral("Down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(17, 20);
        // A button held down keeps sending clicked, so one long press moves by many steps, each an
        // upClicked or downClicked.
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, &UpDownButtons::upClicked);
    connect(down_, &QToolButton::clicked, this, &UpDownButtons::downClicked);
}

} // namespace tarkun::gui
