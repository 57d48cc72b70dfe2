#include "gui/shell/DarkPalette.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace tarkun::gui {

namespace {

double relativeLuminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// Draws the check box and radio indicators itself, everything else as the base style does.
class IndicatorStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette::ColorGroup group = (option->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
        const QColor ink = option->palette.color(group, QPalette::Text);
        const QColor fill = option->palette.color(group, QPalette::Base);
        const QRectF r = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(ink, 1.5));
        painter->setBrush(fill);
        if (element == PE_IndicatorRadioButton) {
            const double side = std::min(r.width(), r.height());
            const QRectF circle(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
            painter->drawEllipse(circle);
            if (option->state & State_On) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(ink);
                painter->drawEllipse(circle.center(), side / 4, side / 4);
            }
        } else {
            painter->drawRect(r);
            if (option->state & State_NoChange) {
                painter->fillRect(r.adjusted(r.width() / 4, r.height() / 2 - 1, -r.width() / 4, -r.height() / 2 + 1), ink);
            } else if (option->state & State_On) {
                QPainterPath tick;
                tick.moveTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5);
                tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.75);
                tick.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.25);
                painter->setPen(QPen(ink, 2.0));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(tick);
            }
        }
        painter->restore();
    }
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette p;
    // Disabled grey: 5.1:1 on Window, 6.2:1 on Base, still plainly dimmer than the text.
    const QColor window(45, 45, 48), base(30, 30, 32), text(228, 228, 228), disabled(158, 158, 158);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 90, 90));
    p.setColor(QPalette::Highlight, QColor(60, 110, 180));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, disabled);
    // Links (the help pages) in the light palette's blue and purple are hard to read here.
    p.setColor(QPalette::Link, QColor(120, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
    // The shades of bevels, sunken lines and frames: left as they were, they are the light
    // palette's, and every separator and panel border shows as a white line.
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(130));
    p.setColor(QPalette::Dark, window.darker(160));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

QStyle* createDarkStyle()
{
    return new IndicatorStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void useDarkPalette()
{
    QApplication::setStyle(createDarkStyle());
    QApplication::setPalette(darkPalette());
}

} // namespace tarkun::gui
