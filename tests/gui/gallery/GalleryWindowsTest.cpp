// The gallery browser and the add-a-background dialog over a stand-in main window, with
// real gallery files on disk.

#include "gallery/GalleryDescriptor.h"
#include "gallery/IndexedPictures.h"
#include "gallery/LoadGalleries.h"
#include "gui/gallery/AddBackgroundDialog.h"
#include "gui/gallery/GalleryBrowser.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

// Creates the application at the first call and returns the same one afterwards. QApplication
// keeps referring to argc and argv for as long as it lives, so they are static too; locals would
// be gone after the first return.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_gui_gallery";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A w by h bitmap in one colour (palette index 1 = r, g, b).
std::string Bitmap(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    IndexedImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w * h), 1);
    image.palette[3] = r;
    image.palette[4] = g;
    image.palette[5] = b;
    return encodeBmp(image);
}

std::vector<EntrySpec> Background(const std::string& s, const std::string& creator, const std::string& title,
                                   const std::string& preview)
{
    std::vector<EntrySpec> entries = {{s + ".GDX", descriptorText(creator, title)}};
    if (!preview.empty())
        entries.push_back({s + ".BMP", preview});
    entries.push_back({s + ".PCX", "low"});
    entries.push_back({s + "B.PCX", "high"});
    return entries;
}

class GalleryFormTest : public ::testing::Test {
protected:
    void galleries(const std::vector<std::vector<EntrySpec>>& backgroundsPerFile)
    {
        std::vector<EntrySpec> all;
        for (const auto& b : backgroundsPerFile)
            all.insert(all.end(), b.begin(), b.end());
        writeFile(dir.file("test.tkg"), hogBytes(all));
        loadGalleries(backgrounds, {dir.path().string()}, services.recorder);
    }
    // Runs the browser; inside, body sees the opened window and returns the result.
    std::optional<int> browse(gui::GalleryBrowser& form, const std::function<int()>& body)
    {
        services.scripted.execHandlers[QStringLiteral("GalleryForm")] = [&](QDialog&) { return body(); };
        return form.chooseBackground();
    }
    static QString Shown(const gui::GalleryBrowser& form)
    {
        return form.posAndNum()->text() + "|" + form.backgroundname()->text() + "|" + form.nameLabel()->text() +
               "|" + (form.backBtn()->isEnabled() ? "B" : "-") + (form.nextBtn()->isEnabled() ? "N" : "-");
    }
    static bool isPlaceholder(const QPixmap& p)
    {
        return p.toImage() == gui::GalleryBrowser::placeholderPicture().toImage();
    }

    // Has to stay the first member: members are built in the order of declaration, and Qt needs
    // its application object before a widget or pixmap is made.
    bool app = (App(), true);
    TempDir dir;
    FakeMainServices services;
    BackgroundGallery backgrounds;
};

TEST_F(GalleryFormTest, BrowsesForwardAndBackAndReturnsTheChoice)
{
    galleries({Background("ONE", "Jane", "Red Sky", Bitmap(100, 75, 200, 0, 0)),
               Background("TWO", "Bo", "No preview", ""),
               Background("THREE", "Al", "Caf\xe9", Bitmap(60, 40, 0, 0, 255))});
    gui::GalleryBrowser form(services, backgrounds);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Gallery"));
    EXPECT_EQ(form.size(), QSize(202, 207));

    std::optional<int> chosen = browse(form, [&] {
        EXPECT_EQ(Shown(form), QStringLiteral("1/3| Red Sky| Jane|-N"));
        EXPECT_EQ(form.picture().size(), QSize(100, 75));
        EXPECT_EQ(form.picture().toImage().pixelColor(50, 30), QColor(200, 0, 0));
        QTest::mouseClick(form.nextBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(form), QStringLiteral("2/3| No preview| Bo|BN"));
        EXPECT_TRUE(isPlaceholder(form.picture()));
        QTest::mouseClick(form.nextBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(form), QString::fromUtf8("3/3| Café| Al|B-"));
        EXPECT_EQ(form.showImg()->pixmap().size(), QSize(60, 40));
        form.showNextBackground(); // nothing beyond the last
        EXPECT_EQ(form.currentBackground(), 3);
        QTest::mouseClick(form.backBtn(), Qt::LeftButton);
        QTest::mouseClick(form.backBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(form), QStringLiteral("1/3| Red Sky| Jane|-N"));
        form.showPreviousBackground();
        EXPECT_EQ(form.currentBackground(), 1);
        QTest::mouseClick(form.nextBtn(), Qt::LeftButton);
        QTest::mouseClick(form.nextBtn(), Qt::LeftButton);
        QTest::mouseClick(form.okbtn(), Qt::LeftButton);
        return form.result();
    });
    EXPECT_EQ(chosen, 3);
    // The last picture shown stays after the browser has closed.
    EXPECT_EQ(form.picture().toImage().pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_TRUE(services.recorder.messages.empty());

    // Each showing starts again at background 1; Cancel gives no choice but keeps the number.
    chosen = browse(form, [&] {
        EXPECT_EQ(form.currentBackground(), 1);
        QTest::mouseClick(form.nextBtn(), Qt::LeftButton);
        QTest::mouseClick(form.cancelbtn(), Qt::LeftButton);
        return form.result();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(form.currentBackground(), 2);
    EXPECT_TRUE(isPlaceholder(form.picture()));
}

TEST_F(GalleryFormTest, NoneOrOneBackground)
{
    // No gallery: 0/0, N/A twice, the placeholder, and Next does nothing.
    gui::GalleryBrowser empty(services, backgrounds);
    browse(empty, [&] {
        EXPECT_EQ(Shown(empty), QStringLiteral("0/0|N/A|N/A|-N"));
        QTest::mouseClick(empty.nextBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(empty), QStringLiteral("0/0|N/A|N/A|-N"));
        EXPECT_TRUE(isPlaceholder(empty.picture()));
        return static_cast<int>(QDialog::Rejected);
    });

    // Exactly one: both buttons off. A preview that is not a bitmap shows the placeholder.
    galleries({Background("ONLY", "Jo", "Single", "not a bitmap")});
    gui::GalleryBrowser one(services, backgrounds);
    std::optional<int> chosen = browse(one, [&] {
        EXPECT_EQ(Shown(one), QStringLiteral("1/1| Single| Jo|--"));
        EXPECT_TRUE(isPlaceholder(one.picture()));
        QTest::mouseClick(one.okbtn(), Qt::LeftButton);
        return one.result();
    });
    EXPECT_EQ(chosen, 1);
}

TEST_F(GalleryFormTest, ALargePreviewIsShownScaledButKeptWhole)
{
    galleries({Background("BIG", "B", "Big", Bitmap(320, 200, 0, 128, 0))});
    gui::GalleryBrowser form(services, backgrounds);
    browse(form, [&] {
        EXPECT_EQ(form.picture().size(), QSize(320, 200));
        const QSize shown = form.showImg()->pixmap().size();
        EXPECT_LE(shown.width(), 194);
        EXPECT_LE(shown.height(), 100);
        return static_cast<int>(QDialog::Accepted);
    });
}

class GalleryAddTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("pics.tkg");
        ASSERT_TRUE(services.archive.createNew(path));
        ASSERT_TRUE(services.archive.analyse());
        services.directoryRefreshes = 0;
    }
    std::string loose(const std::string& name, const std::string& bytes)
    {
        std::string p = files.file(name);
        writeFile(p, bytes);
        return p;
    }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    bool app = (App(), true);
    TempDir dir, files;
    std::string path;
    FakeMainServices services;
};

TEST_F(GalleryAddTest, FillingTheBoxesAndAddingABackground)
{
    gui::AddBackgroundDialog form(services);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Add a background"));
    // The designed height; wider than designed so that the path boxes show whole paths.
    EXPECT_EQ(form.height(), 224);
    EXPECT_GT(form.width(), 440);
    form.authorBox()->setText(QStringLiteral("left over"));
    const std::string low = loose("sky.pcx", "LOW"), high = loose("SKYB.PCX", "HIGH"),
                      preview = loose("sky.bmp", "BMP");

    int result = -1;
    services.scripted.execHandlers[QStringLiteral("GalleryAdd")] = [&](QDialog& d) {
        EXPECT_TRUE(form.authorBox()->text().isEmpty());
        EXPECT_FALSE(form.okBtn()->isEnabled());
        QTest::keyClicks(form.authorBox(), QStringLiteral("Jos"));
        form.authorBox()->insert(QString::fromUtf8("é"));
        QTest::keyClicks(form.backName(), QStringLiteral("Red Sky"));
        QTest::keyClicks(form.shortBox(), QStringLiteral("REDSKYXYZ"));
        EXPECT_EQ(form.shortBox()->text(), QStringLiteral("REDSKYX"));

        // A picked file with another extension, or a cancelled pick, leaves the box as it is.
        services.scripted.openAnswers = {Q(preview), std::nullopt, Q(low), Q(high), Q(preview)};
        form.browseLowResPicture();
        EXPECT_TRUE(form.lowResBox()->text().isEmpty());
        form.browseLowResPicture();
        EXPECT_TRUE(form.lowResBox()->text().isEmpty());
        EXPECT_FALSE(form.okBtn()->isEnabled());
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        EXPECT_EQ(form.lowResBox()->text(), Q(low));
        EXPECT_FALSE(form.okBtn()->isEnabled());
        form.browseHighResPicture(); // upper-case extension is taken too
        EXPECT_EQ(form.highResBox()->text(), Q(high));
        EXPECT_TRUE(form.okBtn()->isEnabled());
        form.browsePreview();
        EXPECT_EQ(form.preViewBox()->text(), Q(preview));
        // Each "Select file" proposes its pattern as the name; a path box shows its whole
        // path as the tooltip.
        EXPECT_EQ(services.scripted.proposedNames,
                  (QStringList{"*.pcx", "*.pcx", "*.pcx", "*b.pcx", "*.bmp"}));
        EXPECT_EQ(form.lowResBox()->toolTip(), Q(low));
        EXPECT_GE(form.width(), 440);

        form.authorBox()->clear();
        EXPECT_FALSE(form.okBtn()->isEnabled());
        form.authorBox()->insert(QString::fromUtf8("José"));
        EXPECT_TRUE(form.okBtn()->isEnabled());
        QTest::mouseClick(form.okBtn(), Qt::LeftButton);
        result = d.result();
        return d.result();
    };
    form.runAddBackground();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(readFile(path), hogBytes({{"REDSKYX.GDX", "name = Jos\xe9\r\nbackground_name = Red Sky\r\n"},
                                        {"REDSKYX.BMP", "BMP"},
                                        {"REDSKYX.PCX", "LOW"},
                                        {"REDSKYXB.PCX", "HIGH"}}));
    EXPECT_EQ(services.directoryRefreshes, 1);
    EXPECT_TRUE(services.recorder.messages.empty());
    // Each browse used the open dialog with its own filter first.
    EXPECT_EQ(gui::AddBackgroundDialog::openBoxFilters(3).first(), QStringLiteral("High-Res pic (*b.pcx *B.PCX *b.PCX *B.pcx)"));
}

TEST_F(GalleryAddTest, AMissingPreviewIsReportedAndTheDialogStaysOpen)
{
    gui::AddBackgroundDialog form(services);
    // The archive as it was, to show at the end that a failed add leaves nothing behind.
    const std::string before = readFile(path);
    int result = -1;
    services.scripted.execHandlers[QStringLiteral("GalleryAdd")] = [&](QDialog& d) {
        form.authorBox()->setText(QStringLiteral("A"));
        form.backName()->setText(QStringLiteral("B"));
        form.shortBox()->setText(QStringLiteral("C"));
        // This path is never written to disk, while both pictures exist, so the preview is the
        // only thing that can fail.
        form.preViewBox()->setText(Q(files.file("typo.bmp")));
        form.lowResBox()->setText(Q(loose("l.pcx", "l")));
        form.highResBox()->setText(Q(loose("h.pcx", "h")));
        EXPECT_TRUE(form.okBtn()->isEnabled()); // the preview is not tested
        QTest::mouseClick(form.okBtn(), Qt::LeftButton);
        // Read before Button5 is clicked, so that it shows what OK alone has done.
        result = d.result();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
        return d.result();
    };
    form.runAddBackground();
    EXPECT_NE(result, QDialog::Accepted);
    // Has to be an ASSERT: the next line reads the first message, which must exist.
    ASSERT_EQ(services.recorder.messages.size(), 1u);
    EXPECT_NE(services.recorder.messages[0].find("typo.bmp"), std::string::npos);
    // Neither the descriptor nor the two readable pictures may have been added.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(services.directoryRefreshes, 0);
}

} // namespace
} // namespace tarkun::test
