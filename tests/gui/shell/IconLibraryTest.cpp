#include "gui/shell/IconLibrary.h"

#include "ShellTestApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tarkun::gui {
namespace {

const QString BuiltLibrary = QStringLiteral(TARKUN_BIN_DIR "/tarkicns.rcc");

// Counts pixels that are clearly coloured (not grey, not transparent).
int colouredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                ++n;
        }
    return n;
}

int opaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).alpha() > 128;
    return n;
}

TEST(IconLibrary, HoldsOneDistinctIconPerTypeCode)
{
    test::shellApp();
    IconLibrary lib;
    ASSERT_TRUE(lib.load(BuiltLibrary));
    ASSERT_EQ(lib.count(), 10);
    QList<QImage> images;
    for (int n = 0; n < lib.count(); ++n) {
        QImage small = lib.icon(n).pixmap(16, 16).toImage();
        QImage large = lib.icon(n).pixmap(32, 32).toImage();
        EXPECT_EQ(large.size(), QSize(32, 32)) << n;
        EXPECT_GT(opaquePixels(small), 40) << "icon " << n << " is drawn at the small size";
        EXPECT_GT(opaquePixels(large), 150) << "icon " << n << " is drawn at the large size";
        for (int m = 0; m < images.size(); ++m)
            EXPECT_NE(images[m], large) << "icons " << m << " and " << n << " look the same";
        images << large;
    }
    EXPECT_TRUE(lib.icon(10).isNull());
    EXPECT_TRUE(lib.icon(-1).isNull());

    // Loading again (the main window does it on every show) gives the same icons.
    ASSERT_TRUE(lib.load(BuiltLibrary));
    EXPECT_EQ(lib.count(), 10);
    EXPECT_EQ(lib.icon(3).pixmap(32, 32).toImage(), images[3]);
}

TEST(IconLibrary, MissingOrBadFileGivesNoIcons)
{
    test::shellApp();
    test::TempDir dir;
    test::writeFile(dir.file("junk.rcc"), "this is no resource file");
    IconLibrary lib;
    ASSERT_TRUE(lib.load(BuiltLibrary));
    for (const std::string& path : {dir.file("none.rcc"), dir.file("junk.rcc"), dir.path().string()}) {
        EXPECT_FALSE(lib.load(QString::fromStdString(path))) << path;
        EXPECT_EQ(lib.count(), 0) << path;
        EXPECT_TRUE(lib.icon(0).isNull()) << path;
    }
}

TEST(IconLibrary, IconsOutliveTheLibraryObject)
{
    test::shellApp();
    QIcon kept;
    {
        IconLibrary lib;
        ASSERT_TRUE(lib.load(BuiltLibrary));
        kept = lib.icon(0);
    }
    EXPECT_GT(opaquePixels(kept.pixmap(32, 32).toImage()), 150);
}

TEST(IconLibrary, ToolBarPicturesAndDisabledDelete)
{
    test::shellApp();
    for (const char* name : {"new", "open", "rewrite", "add", "extract", "delete", "wizard", "txb", "hex"}) {
        QIcon icon = IconLibrary::toolButtonIcon(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_GT(opaquePixels(icon.pixmap(20, 20).toImage()), 30) << name;
    }
    EXPECT_TRUE(IconLibrary::toolButtonIcon(QStringLiteral("nothing")).isNull());

    // The delete button's disabled state is its own grey picture, not the red cross.
    QIcon del = IconLibrary::toolButtonIcon(QStringLiteral("delete"));
    QImage normal = del.pixmap(20, 20, QIcon::Normal).toImage();
    QImage disabled = del.pixmap(20, 20, QIcon::Disabled).toImage();
    EXPECT_GT(colouredPixels(normal), 20);
    EXPECT_EQ(colouredPixels(disabled), 0);
    EXPECT_GT(opaquePixels(disabled), 30);

    EXPECT_GT(opaquePixels(IconLibrary::appIcon().pixmap(48, 48).toImage()), 500);
}

} // namespace
} // namespace tarkun::gui
