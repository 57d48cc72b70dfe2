#include "gui/preview/LevelMapPanel.h"

#include "gui/preview/LevelMapView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarkun::gui {

LevelMapPanel::LevelMapPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LevelMapPanel"));
    view = new LevelMapView(this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](QToolButton*& b, const QString& text, const char* name, const QString& tip) {
        b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
    };
    button(topButton, tr("Top"), "MapTop", tr("Look down from above"));
    button(frontButton, tr("Front"), "MapFront", tr("Look from the front"));
    button(sideButton, tr("Side"), "MapSide", tr("Look from the side"));
    button(isoButton, tr("3-D"), "MapIso", tr("Look at an angle; drag to turn"));
    button(fitButton, tr("Fit"), "MapFit", tr("The whole level in view (F)"));
    buttons->addStretch(1);
    connect(topButton, &QToolButton::clicked, view, [this] { view->setView(MapView::Top); });
    connect(frontButton, &QToolButton::clicked, view, [this] { view->setView(MapView::Front); });
    connect(sideButton, &QToolButton::clicked, view, [this] { view->setView(MapView::Side); });
    connect(isoButton, &QToolButton::clicked, view, [this] { view->setView(MapView::Iso); });
    connect(fitButton, &QToolButton::clicked, view, &LevelMapView::fit);

    legend = new QLabel(this);
    legend->setObjectName(QStringLiteral("MapLegend"));
    legend->setWordWrap(true);
    legend->setTextFormat(Qt::RichText);
    const auto hex = [](uint32_t rgba) { return QStringLiteral("#%1").arg(rgba >> 8, 6, 16, QLatin1Char('0')); };
    QStringList items;
    items << QStringLiteral("<span style=\"color:%1\">&#9472;&#9472;</span>&nbsp;%2").arg(hex(MapEdgeColour), tr("segment edge"));
    for (MapMarkKind kind : mapLegendKinds())
        items << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2").arg(hex(mapMarkColour(kind)), tr(mapMarkName(kind)));
    legend->setText(items.join(QStringLiteral(" &nbsp; ")));
    legend->setAutoFillBackground(true);
    QPalette p = legend->palette();
    p.setColor(QPalette::Window, QColor(hex(MapBackground)));
    p.setColor(QPalette::WindowText, QColor(0xD0, 0xD8, 0xE0));
    legend->setPalette(p);
    legend->setContentsMargins(4, 2, 4, 2);

    auto* layout = new QVBoxLayout(this);
    // The pane keeps the width it had: buttons and legend do not widen it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(view, 1);
    layout->addWidget(legend);
}

void LevelMapPanel::setLevel(const Level& level)
{
    view->setMap(buildLevelMap(level));
}

} // namespace tarkun::gui
