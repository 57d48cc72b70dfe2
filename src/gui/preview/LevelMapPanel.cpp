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
    view_ = new LevelMapView(this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](QToolButton*& b, const QString& text, const char* name, const QString& tip) {
        b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
    };
    button(topButton_, tr("Top"), "MapTop", tr("Look down from above"));
    button(frontButton_, tr("Front"), "MapFront", tr("Look from the front"));
    button(sideButton_, tr("Side"), "MapSide", tr("Look from the side"));
    button(isoButton_, tr("3-D"), "MapIso", tr("Look at an angle; drag to turn"));
    button(fitButton_, tr("Fit"), "MapFit", tr("The whole level in view (F)"));
    buttons->addStretch(1);
    connect(topButton_, &QToolButton::clicked, view_, [this] { view_->setView(MapView::Top); });
    connect(frontButton_, &QToolButton::clicked, view_, [this] { view_->setView(MapView::Front); });
    connect(sideButton_, &QToolButton::clicked, view_, [this] { view_->setView(MapView::Side); });
    connect(isoButton_, &QToolButton::clicked, view_, [this] { view_->setView(MapView::Iso); });
    connect(fitButton_, &QToolButton::clicked, view_, &LevelMapView::fit);

    legend_ = new QLabel(this);
    legend_->setObjectName(QStringLiteral("MapLegend"));
    legend_->setWordWrap(true);
    legend_->setTextFormat(Qt::RichText);
    const auto hex = [](uint32_t rgba) { return QStringLiteral("#%1").arg(rgba >> 8, 6, 16, QLatin1Char('0')); };
    QStringList items;
    items << QStringLiteral("<span style=\"color:%1\">&#9472;&#9472;</span>&nbsp;%2").arg(hex(MapEdgeColour), tr("segment edge"));
    for (MapMarkKind kind : mapLegendKinds())
        items << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2").arg(hex(mapMarkColour(kind)), tr(mapMarkName(kind)));
    legend_->setText(items.join(QStringLiteral(" &nbsp; ")));
    legend_->setAutoFillBackground(true);
    QPalette p = legend_->palette();
    p.setColor(QPalette::Window, QColor(hex(MapBackground)));
    p.setColor(QPalette::WindowText, QColor(0xD0, 0xD8, 0xE0));
    legend_->setPalette(p);
    legend_->setContentsMargins(4, 2, 4, 2);

    auto* layout = new QVBoxLayout(this);
    // The pane keeps the width it had: buttons and legend do not widen it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    layout->addWidget(legend_);
}

void LevelMapPanel::setLevel(const Level& level)
{
    view_->setMap(buildLevelMap(level));
}

} // namespace tarkun::gui
