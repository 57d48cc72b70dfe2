/*
 * Checks the hex view from the text of a single row up to the finished window. The dump works out
 * its row count from the file's size and reads contents as rows are needed, so tests paint it with
 * grab and then look at its running count of bytes read. The dialog wraps the dump and must
 * release the file on closing. Temporary files provide the data, and shellApp comes before any
 * widget.
 */
#include "gui/shell/HexDumpView.h"
#include "gui/shell/HexViewDialog.h"

#include "ShellTestApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <filesystem>

namespace tarkun::gui {
namespace {

// Gives n consecutive byte values from start, wrapping after 0xFF: Bytes(3, 0xFE) is FE FF 00.
std::string Bytes(int n, int start = 0)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>((start + i) & 0xFF));
    return s;
}

TEST(HexDump, RowsShowAddressHexAndCharacters)
{
    test::shellApp();
    test::TempDir dir;
    std::string path = dir.file("level.rl2");
    // The explicit length keeps the zero byte, which would otherwise end the string. The digits
    // are a separate literal because a hex escape would swallow them. In all 4 + 6 + 10 + 3 = 23
    // bytes, one full row and one of 7.
    test::writeFile(path, "LVLP" + std::string("\x00\x01\x7F\x80\xE9\xFF", 6) + "0123456789" + "Hi!");
    HexDumpView dump;
    ASSERT_TRUE(dump.setFileName(QString::fromStdString(path)));
    EXPECT_EQ(dump.fileSize(), 23);
    EXPECT_EQ(dump.rowCount(), 2);
    EXPECT_EQ(dump.rowText(0), QString::fromUtf8("00000000  4C 56 4C 50 00 01 7F 80  E9 FF 30 31 32 33 34 35  "
                                                 "LVLP...€éÿ012345"));
    // A full row's hex part is 48 characters wide and 7 bytes fill 20, so 28 spaces of padding and
    // the gap of 2 make 30. This keeps the character column aligned.
    EXPECT_EQ(dump.rowText(1), QStringLiteral("00000010  36 37 38 39 48 69 21") + QString(30, QLatin1Char(' ')) +
                                   QStringLiteral("6789Hi!"));
    EXPECT_EQ(dump.rowText(2), QString());
}

TEST(HexDump, MissingFileAndClearShowNothing)
{
    test::shellApp();
    test::TempDir dir;
    HexDumpView dump;
    EXPECT_FALSE(dump.setFileName(QString::fromStdString(dir.file("gone.bin"))));
    EXPECT_EQ(dump.rowCount(), 0);
    // A directory exists but is refused like a missing file, while the empty file below is
    // accepted and simply has no rows.
    EXPECT_FALSE(dump.setFileName(QString::fromStdString(dir.path().string())));

    test::writeFile(dir.file("empty.bin"), "");
    EXPECT_TRUE(dump.setFileName(QString::fromStdString(dir.file("empty.bin"))));
    EXPECT_EQ(dump.rowCount(), 0);
    dump.resize(400, 200);
    dump.grab(); // paints nothing, reads nothing
    EXPECT_EQ(dump.bytesRead(), 0);
}

TEST(HexDump, LargeFileReadsOnlyTheRowsOnScreen)
{
    test::shellApp();
    test::TempDir dir;
    std::string path = dir.file("big.bin");
    // The 5 extra bytes make a short last row, which starts at 104857600, or 06400000 in hex.
    const int64_t size = 100LL * 1024 * 1024 + 5;
    test::writeFile(path, "");
    std::filesystem::resize_file(path, size);
    {
        // A recognisable last row.
        FILE* f = std::fopen(path.c_str(), "r+b");
        std::fseek(f, static_cast<long>(size - 5), SEEK_SET);
        std::fwrite("TAIL!", 1, 5, f);
        std::fclose(f);
    }
    HexDumpView dump;
    dump.resize(640, 300);
    ASSERT_TRUE(dump.setFileName(QString::fromStdString(path)));
    // Rounds up, so the 5 bytes left over count as a row.
    EXPECT_EQ(dump.rowCount(), (size + 15) / 16);
    dump.grab();
    const int64_t perScreen = int64_t(dump.visibleRows()) * HexDumpView::BytesPerRow;
    EXPECT_GT(dump.bytesRead(), 0);
    EXPECT_LE(dump.bytesRead(), perScreen);

    for (int step = 0; step < 50; ++step) {
        dump.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        dump.grab();
    }
    // One past the last row, so the view has to stop at the end.
    dump.scrollToRow(dump.rowCount());
    dump.grab();
    // One screen for the first paint, 50 for the page steps and one for the end make 52. The row
    // texts are fetched after this check, so they do not count towards it.
    EXPECT_LE(dump.bytesRead(), 52 * perScreen);
    EXPECT_EQ(dump.topRow() + dump.visibleRows() - 1 >= dump.rowCount() - 1, true);
    EXPECT_TRUE(dump.rowText(dump.rowCount() - 1).endsWith(QStringLiteral("TAIL!")));
    EXPECT_TRUE(dump.rowText(dump.rowCount() - 1).startsWith(QStringLiteral("06400000")));
}

TEST(HexForm, WindowShowsTheFileInItsColours)
{
    test::shellApp();
    test::TempDir dir;
    std::string path = dir.file("tkm1.tmp");
    test::writeFile(path, Bytes(64, 0x41));
    HexViewDialog form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hex View"));
    EXPECT_EQ(form.objectName(), QStringLiteral("THexForm"));
    EXPECT_EQ(form.size(), QSize(741, 451));
    ASSERT_EQ(form.hexDump1()->objectName(), QStringLiteral("HexDump1"));
    ASSERT_TRUE(form.showFile(QString::fromStdString(path)));
    EXPECT_TRUE(form.hexDump1()->font().fixedPitch());

    QImage shot = form.grab().toImage();
    bool navy = false, maroon = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            QRgb c = shot.pixel(x, y);
            // One matching pixel is enough. The limits are loose because smoothed glyph edges
            // blend with the background.
            navy |= qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 90;
            maroon |= qRed(c) > 90 && qGreen(c) < 40 && qBlue(c) < 40;
        }
    EXPECT_TRUE(navy) << "addresses in navy";
    EXPECT_TRUE(maroon) << "characters in maroon";

    // Closing lets go of the file, so the caller can remove it.
    form.show();
    form.reject();
    // The form still exists here, so it is the closing that released the file and not the
    // destructor.
    EXPECT_TRUE(form.hexDump1()->fileName().isEmpty());
    EXPECT_EQ(form.hexDump1()->rowCount(), 0);
}

} // namespace
} // namespace tarkun::gui
