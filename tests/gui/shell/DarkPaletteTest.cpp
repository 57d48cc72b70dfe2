#include "gui/shell/DarkPalette.h"
#include "gui/shell/HexDumpView.h"

#include "ShellTestApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>

namespace tarkun::gui {
namespace {

TEST(DarkPalette, ContrastRatioFollowsTheFormula)
{
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(119, 119, 119), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(45, 45, 48), QColor(45, 45, 48)), 1.0, 1e-9);
}

TEST(DarkPalette, EveryForegroundKeepsFourAndAHalfToOne)
{
    test::shellApp();
    const QPalette p = darkPalette();
    struct Pair {
        QPalette::ColorRole fg, bg;
    };
    // Text is also the frame and mark of check boxes and radio circles, drawn on Base inside
    // a dialog's Window.
    const Pair pairs[] = {
        {QPalette::WindowText, QPalette::Window},  {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::Window},        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::PlaceholderText, QPalette::Base}, {QPalette::Link, QPalette::Base},
        {QPalette::LinkVisited, QPalette::Base},
    };
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const Pair& pair : pairs)
            EXPECT_GE(contrastRatio(p.color(group, pair.fg), p.color(group, pair.bg)), 4.5)
                << "group " << group << ", role " << pair.fg << " on " << pair.bg;
    // Disabled text is still told apart from enabled text.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
}

// The strongest contrast against Base among the indicator's pixels: its frame.
double indicatorContrast(QAbstractButton& button, const QPalette& palette)
{
    button.resize(button.sizeHint());
    QImage image = button.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(&button);
    const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
    const QRect r = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &button);
    const QColor base = palette.color(QPalette::Base);
    double best = 1.0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.rect().contains(x, y))
                best = std::max(best, contrastRatio(image.pixelColor(x, y), base));
    return best;
}

TEST(DarkPalette, CheckBoxesAndRadiosShowTheirFrames)
{
    test::shellApp();
    std::unique_ptr<QStyle> style(createDarkStyle());
    const QPalette p = darkPalette();
    for (bool enabled : {true, false}) {
        for (bool checked : {false, true}) {
            QCheckBox box(QStringLiteral("Check"));
            QRadioButton radio(QStringLiteral("Radio"));
            for (QAbstractButton* b : {static_cast<QAbstractButton*>(&box), static_cast<QAbstractButton*>(&radio)}) {
                b->setStyle(style.get());
                b->setPalette(p);
                b->setEnabled(enabled);
                b->setChecked(checked);
                EXPECT_GE(indicatorContrast(*b, p), 4.5)
                    << b->text().toStdString() << (enabled ? " enabled" : " disabled")
                    << (checked ? " checked" : "");
            }
        }
    }
}

TEST(DarkPalette, HexViewPaintsWithThePalette)
{
    test::shellApp();
    test::TempDir dir;
    test::writeFile(dir.file("a.bin"), std::string(64, 'A'));
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    for (const QPalette& palette : {darkPalette(), light}) {
        HexDumpView dump;
        dump.setPalette(palette);
        dump.resize(500, 120);
        ASSERT_TRUE(dump.setFileName(QString::fromStdString(dir.file("a.bin"))));
        const QImage image = dump.viewport()->grab().toImage();
        const QColor base = palette.color(QPalette::Base);
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), base);
        EXPECT_GE(contrastRatio(dump.addressColor(), base), 4.5);
        EXPECT_GE(contrastRatio(dump.charColor(), base), 4.5);
        EXPECT_GE(contrastRatio(palette.color(QPalette::Text), base), 4.5);
    }
}

} // namespace
} // namespace tarkun::gui
