// Not a check: writes pictures of the main window in each view style and of its dialogs
// for a person to look at. Run with --gtest_also_run_disabled_tests and TARKUN_SHOTS=<folder>.

#include "MainWindowFixture.h"

#include "gui/hog/SortDialog.h"
#include "gui/hog/UndeleteDialog.h"

#include <QListWidget>
#include <QPixmap>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, DISABLED_Screenshots)
{
    const char* folder = std::getenv("TARKUN_SHOTS");
    if (!folder)
        GTEST_SKIP() << "TARKUN_SHOTS not set";
    const std::string path = archive("demo.hog", {{"LEVEL01.RDL", std::string(3000, 'x')},
                                                  {"LEVEL02.RL2", std::string(9000, 'y')},
                                                  {"BRIEFING.TXB", "hello"},
                                                  {"DEMO.MSN", "name=Demo\r\n"},
                                                  {"README.TXT", std::string(100, 'r')},
                                                  {"GROUPA.256", std::string(768, 'p')},
                                                  {"TITLE.PCX", std::string(1500, 'c')},
                                                  {"?LD.TXT", "old"}});
    writeIni("MainFormPos=DIM 0 0 420 360\r\n");
    start({QString::fromStdString(path)});
    select({2});
    form->updateMenuStates();
    const char* names[] = {"", "large-icons", "small-icons", "list", "details"};
    for (int style = 1; style <= 4; ++style) {
        form->setViewStyle(style);
        QTest::qWait(100);
        form->grab().save(QString::fromLatin1(folder) + QStringLiteral("/main-%1.png").arg(QLatin1String(names[style])));
    }
    dialogs.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
        auto& undel = static_cast<gui::UndeleteDialog&>(d);
        undel.deletedFilesList()->item(0)->setSelected(true);
        undel.show();
        QTest::qWait(50);
        undel.grab().save(QString::fromLatin1(folder) + QStringLiteral("/undelete.png"));
        undel.hide();
        return static_cast<int>(QDialog::Accepted);
    };
    form->commands().undeleteEntries();
    dialogs.execHandlers[QStringLiteral("SortPic")] = [&](QDialog& d) {
        d.show();
        QTest::qWait(50);
        d.grab().save(QString::fromLatin1(folder) + QStringLiteral("/sort.png"));
        d.hide();
        return static_cast<int>(QDialog::Rejected);
    };
    form->reWriteHog();
}

} // namespace
} // namespace tarkun::test
