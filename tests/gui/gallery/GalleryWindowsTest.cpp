// The gallery browser and the add-a-background dialog over a stand-in main window, with
// real gallery files on disk.

#include "gallery/GalleryDescriptor.h"
#include "gallery/IndexedPictures.h"
#include "gallery/LoadGalleries.h"
#include "gui/gallery/TGalleryAdd.h"
#include "gui/gallery/TGalleryForm.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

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
    TIndexedImage image;
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(static_cast<size_t>(w * h), 1);
    image.Palette[3] = r;
    image.Palette[4] = g;
    image.Palette[5] = b;
    return EncodeBmp(image);
}

std::vector<TEntrySpec> Background(const std::string& s, const std::string& creator, const std::string& title,
                                   const std::string& preview)
{
    std::vector<TEntrySpec> entries = {{s + ".GDX", DescriptorText(creator, title)}};
    if (!preview.empty())
        entries.push_back({s + ".BMP", preview});
    entries.push_back({s + ".PCX", "low"});
    entries.push_back({s + "B.PCX", "high"});
    return entries;
}

class GalleryFormTest : public ::testing::Test {
protected:
    void Galleries(const std::vector<std::vector<TEntrySpec>>& backgroundsPerFile)
    {
        std::vector<TEntrySpec> all;
        for (const auto& b : backgroundsPerFile)
            all.insert(all.end(), b.begin(), b.end());
        WriteFile(dir.File("test.tkg"), HogBytes(all));
        LoadGalleries(backgrounds, {dir.Path().string()}, services.Recorder);
    }
    // Runs the browser; inside, body sees the opened window and returns the result.
    std::optional<int> Browse(gui::TGalleryForm& form, const std::function<int()>& body)
    {
        services.Scripted.ExecHandlers[QStringLiteral("GalleryForm")] = [&](QDialog&) { return body(); };
        return form.ChooseBackground();
    }
    static QString Shown(const gui::TGalleryForm& form)
    {
        return form.PosAndNum()->text() + "|" + form.Backgroundname()->text() + "|" + form.NameLabel()->text() +
               "|" + (form.BackBtn()->isEnabled() ? "B" : "-") + (form.NextBtn()->isEnabled() ? "N" : "-");
    }
    static bool IsPlaceholder(const QPixmap& p)
    {
        return p.toImage() == gui::TGalleryForm::PlaceholderPicture().toImage();
    }

    bool app = (App(), true);
    TTempDir dir;
    TFakeMainServices services;
    TBackGrounds backgrounds;
};

TEST_F(GalleryFormTest, BrowsesForwardAndBackAndReturnsTheChoice)
{
    Galleries({Background("ONE", "Jane", "Red Sky", Bitmap(100, 75, 200, 0, 0)),
               Background("TWO", "Bo", "No preview", ""),
               Background("THREE", "Al", "Caf\xe9", Bitmap(60, 40, 0, 0, 255))});
    gui::TGalleryForm form(services, backgrounds);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Gallery"));
    EXPECT_EQ(form.size(), QSize(202, 207));

    std::optional<int> chosen = Browse(form, [&] {
        EXPECT_EQ(Shown(form), QStringLiteral("1/3| Red Sky| Jane|-N"));
        EXPECT_EQ(form.Picture().size(), QSize(100, 75));
        EXPECT_EQ(form.Picture().toImage().pixelColor(50, 30), QColor(200, 0, 0));
        QTest::mouseClick(form.NextBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(form), QStringLiteral("2/3| No preview| Bo|BN"));
        EXPECT_TRUE(IsPlaceholder(form.Picture()));
        QTest::mouseClick(form.NextBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(form), QString::fromUtf8("3/3| Café| Al|B-"));
        EXPECT_EQ(form.ShowImg()->pixmap().size(), QSize(60, 40));
        form.NextBtnClick(); // nothing beyond the last
        EXPECT_EQ(form.CurrentBackground(), 3);
        QTest::mouseClick(form.BackBtn(), Qt::LeftButton);
        QTest::mouseClick(form.BackBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(form), QStringLiteral("1/3| Red Sky| Jane|-N"));
        form.BackBtnClick();
        EXPECT_EQ(form.CurrentBackground(), 1);
        QTest::mouseClick(form.NextBtn(), Qt::LeftButton);
        QTest::mouseClick(form.NextBtn(), Qt::LeftButton);
        QTest::mouseClick(form.Okbtn(), Qt::LeftButton);
        return form.result();
    });
    EXPECT_EQ(chosen, 3);
    // The last picture shown stays after the browser has closed.
    EXPECT_EQ(form.Picture().toImage().pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_TRUE(services.Recorder.Messages.empty());

    // Each showing starts again at background 1; Cancel gives no choice but keeps the number.
    chosen = Browse(form, [&] {
        EXPECT_EQ(form.CurrentBackground(), 1);
        QTest::mouseClick(form.NextBtn(), Qt::LeftButton);
        QTest::mouseClick(form.cancelbtn(), Qt::LeftButton);
        return form.result();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(form.CurrentBackground(), 2);
    EXPECT_TRUE(IsPlaceholder(form.Picture()));
}

TEST_F(GalleryFormTest, NoneOrOneBackground)
{
    // No gallery: 0/0, N/A twice, the placeholder, and Next does nothing.
    gui::TGalleryForm empty(services, backgrounds);
    Browse(empty, [&] {
        EXPECT_EQ(Shown(empty), QStringLiteral("0/0|N/A|N/A|-N"));
        QTest::mouseClick(empty.NextBtn(), Qt::LeftButton);
        EXPECT_EQ(Shown(empty), QStringLiteral("0/0|N/A|N/A|-N"));
        EXPECT_TRUE(IsPlaceholder(empty.Picture()));
        return static_cast<int>(QDialog::Rejected);
    });

    // Exactly one: both buttons off. A preview that is not a bitmap shows the placeholder.
    Galleries({Background("ONLY", "Jo", "Single", "not a bitmap")});
    gui::TGalleryForm one(services, backgrounds);
    std::optional<int> chosen = Browse(one, [&] {
        EXPECT_EQ(Shown(one), QStringLiteral("1/1| Single| Jo|--"));
        EXPECT_TRUE(IsPlaceholder(one.Picture()));
        QTest::mouseClick(one.Okbtn(), Qt::LeftButton);
        return one.result();
    });
    EXPECT_EQ(chosen, 1);
}

TEST_F(GalleryFormTest, ALargePreviewIsShownScaledButKeptWhole)
{
    Galleries({Background("BIG", "B", "Big", Bitmap(320, 200, 0, 128, 0))});
    gui::TGalleryForm form(services, backgrounds);
    Browse(form, [&] {
        EXPECT_EQ(form.Picture().size(), QSize(320, 200));
        const QSize shown = form.ShowImg()->pixmap().size();
        EXPECT_LE(shown.width(), 194);
        EXPECT_LE(shown.height(), 100);
        return static_cast<int>(QDialog::Accepted);
    });
}

class GalleryAddTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.File("pics.tkg");
        ASSERT_TRUE(services.Archive.CreateNew(path));
        ASSERT_TRUE(services.Archive.Analyse());
    }
    std::string Loose(const std::string& name, const std::string& bytes)
    {
        std::string p = files.File(name);
        WriteFile(p, bytes);
        return p;
    }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    bool app = (App(), true);
    TTempDir dir, files;
    std::string path;
    TFakeMainServices services;
};

TEST_F(GalleryAddTest, FillingTheBoxesAndAddingABackground)
{
    gui::TGalleryAdd form(services);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Add a gallery file"));
    // The designed height; wider than designed so that the path boxes show whole paths.
    EXPECT_EQ(form.height(), 224);
    EXPECT_GT(form.width(), 440);
    form.AuthorBox()->setText(QStringLiteral("left over"));
    const std::string low = Loose("sky.pcx", "LOW"), high = Loose("SKYB.PCX", "HIGH"),
                      preview = Loose("sky.bmp", "BMP");

    int result = -1;
    services.Scripted.ExecHandlers[QStringLiteral("GalleryAdd")] = [&](QDialog& d) {
        EXPECT_TRUE(form.AuthorBox()->text().isEmpty());
        EXPECT_FALSE(form.OKBtn()->isEnabled());
        QTest::keyClicks(form.AuthorBox(), QStringLiteral("Jos"));
        form.AuthorBox()->insert(QString::fromUtf8("é"));
        QTest::keyClicks(form.BackName(), QStringLiteral("Red Sky"));
        QTest::keyClicks(form.ShortBox(), QStringLiteral("REDSKYXYZ"));
        EXPECT_EQ(form.ShortBox()->text(), QStringLiteral("REDSKYX"));

        // A picked file with another extension, or a cancelled pick, leaves the box as it is.
        services.Scripted.OpenAnswers = {Q(preview), std::nullopt, Q(low), Q(high), Q(preview)};
        form.Button2Click();
        EXPECT_TRUE(form.LowResBox()->text().isEmpty());
        form.Button2Click();
        EXPECT_TRUE(form.LowResBox()->text().isEmpty());
        EXPECT_FALSE(form.OKBtn()->isEnabled());
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        EXPECT_EQ(form.LowResBox()->text(), Q(low));
        EXPECT_FALSE(form.OKBtn()->isEnabled());
        form.Button3Click(); // upper-case extension is taken too
        EXPECT_EQ(form.HighResBox()->text(), Q(high));
        EXPECT_TRUE(form.OKBtn()->isEnabled());
        form.Button1Click();
        EXPECT_EQ(form.PreViewBox()->text(), Q(preview));
        // Each "Select file" proposes its pattern as the name; a path box shows its whole
        // path as the tooltip.
        EXPECT_EQ(services.Scripted.ProposedNames,
                  (QStringList{"*.pcx", "*.pcx", "*.pcx", "*b.pcx", "*.bmp"}));
        EXPECT_EQ(form.LowResBox()->toolTip(), Q(low));
        EXPECT_GE(form.width(), 440);

        form.AuthorBox()->clear();
        EXPECT_FALSE(form.OKBtn()->isEnabled());
        form.AuthorBox()->insert(QString::fromUtf8("José"));
        EXPECT_TRUE(form.OKBtn()->isEnabled());
        QTest::mouseClick(form.OKBtn(), Qt::LeftButton);
        result = d.result();
        return d.result();
    };
    form.RunAddBackground();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ReadFile(path), HogBytes({{"REDSKYX.GDX", "name = Jos\xe9\r\nbackground_name = Red Sky\r\n"},
                                        {"REDSKYX.BMP", "BMP"},
                                        {"REDSKYX.PCX", "LOW"},
                                        {"REDSKYXB.PCX", "HIGH"}}));
    EXPECT_EQ(services.DirectoryRefreshes, 1);
    EXPECT_TRUE(services.Recorder.Messages.empty());
    // Each browse used the open dialog with its own filter first.
    EXPECT_EQ(gui::TGalleryAdd::OpenBoxFilters(3).first(), QStringLiteral("High-Res pic (*b.pcx *B.PCX *b.PCX *B.pcx)"));
}

TEST_F(GalleryAddTest, AMissingPreviewIsReportedAndTheDialogStaysOpen)
{
    gui::TGalleryAdd form(services);
    const std::string before = ReadFile(path);
    int result = -1;
    services.Scripted.ExecHandlers[QStringLiteral("GalleryAdd")] = [&](QDialog& d) {
        form.AuthorBox()->setText(QStringLiteral("A"));
        form.BackName()->setText(QStringLiteral("B"));
        form.ShortBox()->setText(QStringLiteral("C"));
        form.PreViewBox()->setText(Q(files.File("typo.bmp")));
        form.LowResBox()->setText(Q(Loose("l.pcx", "l")));
        form.HighResBox()->setText(Q(Loose("h.pcx", "h")));
        EXPECT_TRUE(form.OKBtn()->isEnabled()); // the preview is not tested
        QTest::mouseClick(form.OKBtn(), Qt::LeftButton);
        result = d.result();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
        return d.result();
    };
    form.RunAddBackground();
    EXPECT_NE(result, QDialog::Accepted);
    ASSERT_EQ(services.Recorder.Messages.size(), 1u);
    EXPECT_NE(services.Recorder.Messages[0].find("typo.bmp"), std::string::npos);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(services.DirectoryRefreshes, 0);
}

} // namespace
} // namespace tarkun::test
