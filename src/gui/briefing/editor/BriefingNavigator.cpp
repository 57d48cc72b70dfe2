#include "gui/briefing/editor/BriefingNavigator.h"

#include "gui/common/Placement.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <climits>

namespace tarkun::gui {

namespace {

QSpinBox* numberBox(const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(INT_MIN, INT_MAX);
    box->setReadOnly(true);
    box->setValue(0);
    box->setFixedWidth(58);
    return box;
}

} // namespace

BriefingNavigator::BriefingNavigator(QWidget* objectsPalette, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
      objects_(objectsPalette)
{
    setObjectName(QStringLiteral("TXBEdNav"));
    setWindowTitle(tr("Navigator"));
    // The designed size, wider where the title needs it.
    setFixedSize(QSize(121, 70).expandedTo(QSize(titleFitWidth(*this), 0)));
    section_ = numberBox("Section", this);
    page_ = numberBox("Page", this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(new QLabel(tr("Section:"), this), 0, 0);
    layout->addWidget(section_, 0, 1);
    layout->addWidget(new QLabel(tr("Page:"), this), 1, 0);
    layout->addWidget(page_, 1, 1);
}

void BriefingNavigator::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    if (onShown)
        onShown();
    else
        placeOuter(*this, QRect(QPoint(1, outerGeometry(*objects_).height() + 1), outerGeometry(*this).size()), false);
}

} // namespace tarkun::gui
