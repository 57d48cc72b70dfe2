#include "gui/shell/THexDump.h"
#include "gui/shell/THexForm.h"

#include "ShellTestApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <filesystem>

namespace tarkun::gui {
namespace {

std::string Bytes(int n, int start = 0)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>((start + i) & 0xFF));
    return s;
}

TEST(HexDump, RowsShowAddressHexAndCharacters)
{
    test::ShellApp();
    test::TTempDir dir;
    std::string path = dir.File("level.rl2");
    test::WriteFile(path, "LVLP" + std::string("\x00\x01\x7F\x80\xE9\xFF", 6) + "0123456789" + "Hi!");
    THexDump dump;
    ASSERT_TRUE(dump.SetFileName(QString::fromStdString(path)));
    EXPECT_EQ(dump.FileSize(), 23);
    EXPECT_EQ(dump.RowCount(), 2);
    EXPECT_EQ(dump.RowText(0), QString::fromUtf8("00000000  4C 56 4C 50 00 01 7F 80  E9 FF 30 31 32 33 34 35  "
                                                 "LVLP...€éÿ012345"));
    EXPECT_EQ(dump.RowText(1), QStringLiteral("00000010  36 37 38 39 48 69 21") + QString(30, QLatin1Char(' ')) +
                                   QStringLiteral("6789Hi!"));
    EXPECT_EQ(dump.RowText(2), QString());
}

TEST(HexDump, MissingFileAndClearShowNothing)
{
    test::ShellApp();
    test::TTempDir dir;
    THexDump dump;
    EXPECT_FALSE(dump.SetFileName(QString::fromStdString(dir.File("gone.bin"))));
    EXPECT_EQ(dump.RowCount(), 0);
    EXPECT_FALSE(dump.SetFileName(QString::fromStdString(dir.Path().string())));

    test::WriteFile(dir.File("empty.bin"), "");
    EXPECT_TRUE(dump.SetFileName(QString::fromStdString(dir.File("empty.bin"))));
    EXPECT_EQ(dump.RowCount(), 0);
    dump.resize(400, 200);
    dump.grab(); // paints nothing, reads nothing
    EXPECT_EQ(dump.BytesRead(), 0);
}

TEST(HexDump, LargeFileReadsOnlyTheRowsOnScreen)
{
    test::ShellApp();
    test::TTempDir dir;
    std::string path = dir.File("big.bin");
    const int64_t size = 100LL * 1024 * 1024 + 5;
    test::WriteFile(path, "");
    std::filesystem::resize_file(path, size);
    {
        // A recognisable last row.
        FILE* f = std::fopen(path.c_str(), "r+b");
        std::fseek(f, static_cast<long>(size - 5), SEEK_SET);
        std::fwrite("TAIL!", 1, 5, f);
        std::fclose(f);
    }
    THexDump dump;
    dump.resize(640, 300);
    ASSERT_TRUE(dump.SetFileName(QString::fromStdString(path)));
    EXPECT_EQ(dump.RowCount(), (size + 15) / 16);
    dump.grab();
    const int64_t perScreen = int64_t(dump.VisibleRows()) * THexDump::BytesPerRow;
    EXPECT_GT(dump.BytesRead(), 0);
    EXPECT_LE(dump.BytesRead(), perScreen);

    for (int step = 0; step < 50; ++step) {
        dump.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        dump.grab();
    }
    dump.ScrollToRow(dump.RowCount());
    dump.grab();
    EXPECT_LE(dump.BytesRead(), 52 * perScreen);
    EXPECT_EQ(dump.TopRow() + dump.VisibleRows() - 1 >= dump.RowCount() - 1, true);
    EXPECT_TRUE(dump.RowText(dump.RowCount() - 1).endsWith(QStringLiteral("TAIL!")));
    EXPECT_TRUE(dump.RowText(dump.RowCount() - 1).startsWith(QStringLiteral("06400000")));
}

TEST(HexForm, WindowShowsTheFileInItsColours)
{
    test::ShellApp();
    test::TTempDir dir;
    std::string path = dir.File("tkm1.tmp");
    test::WriteFile(path, Bytes(64, 0x41));
    THexForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hex View"));
    EXPECT_EQ(form.objectName(), QStringLiteral("THexForm"));
    EXPECT_EQ(form.size(), QSize(741, 451));
    ASSERT_EQ(form.HexDump1()->objectName(), QStringLiteral("HexDump1"));
    ASSERT_TRUE(form.ShowFile(QString::fromStdString(path)));
    EXPECT_TRUE(form.HexDump1()->font().fixedPitch());

    QImage shot = form.grab().toImage();
    bool navy = false, maroon = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            QRgb c = shot.pixel(x, y);
            navy |= qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 90;
            maroon |= qRed(c) > 90 && qGreen(c) < 40 && qBlue(c) < 40;
        }
    EXPECT_TRUE(navy) << "addresses in navy";
    EXPECT_TRUE(maroon) << "characters in maroon";

    // Closing lets go of the file, so the caller can remove it.
    form.show();
    form.reject();
    EXPECT_TRUE(form.HexDump1()->FileName().isEmpty());
    EXPECT_EQ(form.HexDump1()->RowCount(), 0);
}

} // namespace
} // namespace tarkun::gui
