#include "gui/shell/TIconLibrary.h"

#include "ShellTestApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tarkun::gui {
namespace {

const QString BuiltLibrary = QStringLiteral(TARKUN_BIN_DIR "/tarkicns.rcc");

// Counts pixels that are clearly coloured (not grey, not transparent).
int ColouredPixels(const QImage& image)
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

int OpaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).alpha() > 128;
    return n;
}

TEST(IconLibrary, HoldsOneDistinctIconPerTypeCode)
{
    test::ShellApp();
    TIconLibrary lib;
    ASSERT_TRUE(lib.Load(BuiltLibrary));
    ASSERT_EQ(lib.Count(), 10);
    QList<QImage> images;
    for (int n = 0; n < lib.Count(); ++n) {
        QImage small = lib.Icon(n).pixmap(16, 16).toImage();
        QImage large = lib.Icon(n).pixmap(32, 32).toImage();
        EXPECT_EQ(large.size(), QSize(32, 32)) << n;
        EXPECT_GT(OpaquePixels(small), 40) << "icon " << n << " is drawn at the small size";
        EXPECT_GT(OpaquePixels(large), 150) << "icon " << n << " is drawn at the large size";
        for (int m = 0; m < images.size(); ++m)
            EXPECT_NE(images[m], large) << "icons " << m << " and " << n << " look the same";
        images << large;
    }
    EXPECT_TRUE(lib.Icon(10).isNull());
    EXPECT_TRUE(lib.Icon(-1).isNull());

    // Loading again (the main window does it on every show) gives the same icons.
    ASSERT_TRUE(lib.Load(BuiltLibrary));
    EXPECT_EQ(lib.Count(), 10);
    EXPECT_EQ(lib.Icon(3).pixmap(32, 32).toImage(), images[3]);
}

TEST(IconLibrary, MissingOrBadFileGivesNoIcons)
{
    test::ShellApp();
    test::TTempDir dir;
    test::WriteFile(dir.File("junk.rcc"), "this is no resource file");
    TIconLibrary lib;
    ASSERT_TRUE(lib.Load(BuiltLibrary));
    for (const std::string& path : {dir.File("none.rcc"), dir.File("junk.rcc"), dir.Path().string()}) {
        EXPECT_FALSE(lib.Load(QString::fromStdString(path))) << path;
        EXPECT_EQ(lib.Count(), 0) << path;
        EXPECT_TRUE(lib.Icon(0).isNull()) << path;
    }
}

TEST(IconLibrary, IconsOutliveTheLibraryObject)
{
    test::ShellApp();
    QIcon kept;
    {
        TIconLibrary lib;
        ASSERT_TRUE(lib.Load(BuiltLibrary));
        kept = lib.Icon(0);
    }
    EXPECT_GT(OpaquePixels(kept.pixmap(32, 32).toImage()), 150);
}

TEST(IconLibrary, ToolBarPicturesAndDisabledDelete)
{
    test::ShellApp();
    for (const char* name : {"new", "open", "rewrite", "add", "extract", "delete", "wizard", "txb", "hex"}) {
        QIcon icon = TIconLibrary::ToolButtonIcon(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_GT(OpaquePixels(icon.pixmap(20, 20).toImage()), 30) << name;
    }
    EXPECT_TRUE(TIconLibrary::ToolButtonIcon(QStringLiteral("nothing")).isNull());

    // The delete button's disabled state is its own grey picture, not the red cross.
    QIcon del = TIconLibrary::ToolButtonIcon(QStringLiteral("delete"));
    QImage normal = del.pixmap(20, 20, QIcon::Normal).toImage();
    QImage disabled = del.pixmap(20, 20, QIcon::Disabled).toImage();
    EXPECT_GT(ColouredPixels(normal), 20);
    EXPECT_EQ(ColouredPixels(disabled), 0);
    EXPECT_GT(OpaquePixels(disabled), 30);

    EXPECT_GT(OpaquePixels(TIconLibrary::AppIcon().pixmap(48, 48).toImage()), 500);
}

} // namespace
} // namespace tarkun::gui
