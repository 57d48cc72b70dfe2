// The Mission Wizard run from the real main window's command, on an archive on disk.

#include "gui/main/MainWindowFixture.h"

#include "mission/MissionInfo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, MissionWizardCommandWritesTheFileStoresTheCopyAndReWrites)
{
    const std::string path = archive("TRIP.HOG", {{"L1.RL2", "one"},
                                                  {"S1.RL2", "secret"},
                                                  {"L2.RL2", "two"},
                                                  {"trip.mn2", "name = Old Trip\r\ntype = normal\r\nfoo = bar\r\n"}});
    start({QString::fromStdString(path)});
    ASSERT_TRUE(enabled("MissionWizard1"));

    QStringList pages;
    dialogs.execHandlers[QStringLiteral("MissionMan")] = [&](QDialog& d) {
        auto click = [&](const char* name) { d.findChild<QAbstractButton*>(QLatin1String(name))->click(); };
        auto* stack = d.findChild<QStackedWidget*>(QStringLiteral("Pages"));
        auto* regular = d.findChild<QListWidget*>(QStringLiteral("RegularList"));
        auto* links = d.findChild<QListWidget*>(QStringLiteral("RegularList2"));
        auto* secrets = d.findChild<QListWidget*>(QStringLiteral("SecretCombo"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("MsnLongName"))->text(), "Old Trip");
        for (int i = 0; i < 6; ++i) {
            pages << stack->currentWidget()->objectName();
            if (stack->currentIndex() == 1) {
                regular->setCurrentRow(1); // S1.RL2
                click("MakeSecret");
            } else if (stack->currentIndex() == 2) {
                links->setCurrentRow(1); // L2.RL2
                secrets->setCurrentRow(0);
                click("SetBtn");
            }
            if (i < 5)
                click("NextBtn");
        }
        click("FinishBtn");
        return d.result();
    };
    dialogs.answers = {true}; // overwrite the archive's copy
    dialogs.execHandlers[QStringLiteral("SortPic")] = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };

    actionNamed(*form, "MissionWizard1")->trigger();

    EXPECT_EQ(pages, QStringList({"TypePage", "LevelsPage", "LevelstoSecrets", "Details1", "Details2", "Finish"}));
    // Finish hands over to the Briefing Wizard (cancelled here, so it generates the briefing
    // from the mission's answers), then re-writes.
    EXPECT_EQ(dialogs.execLog, QStringList({"MissionMan", "TXBWiz", "SortPic"}));
    EXPECT_EQ(dialogs.questions,
              QStringList{"You already have a mission file in your HOG.\nDo you want to overwrite it?"});
    const std::string text = readFile(dir.file("TRIP.MN2"));
    EXPECT_EQ(text.rfind("name = Old Trip\r\ntype = normal\r\nnum_levels = 2\r\nL1.RL2\r\nL2.RL2\r\n"
                         "num_secrets = 1\r\nS1.RL2,2\r\n\r\nMNX = yes\r\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.substr(text.size() - 33), "\r\n\r\nother_data = yes\r\nfoo = bar\r\n");
    EXPECT_TRUE(form->missionSession().missionWritten);
    EXPECT_EQ(form->missionSession().levelTexts, (std::vector<std::string>{"L1.RL2", "L2.RL2 -> 1"}));

    // The re-write dropped the replaced copy; the list shows the new one and the generated
    // briefing, sorted by name.
    EXPECT_EQ(captions(), (std::vector<std::string>{"l1.rl2", "l2.rl2", "s1.rl2", "trip.mn2", "trip.txb"}));
    std::string copy = dir.file("copy.out");
    ASSERT_TRUE(hog.extractFile("TRIP.MN2", copy, false));
    EXPECT_EQ(readFile(copy), text);
}

} // namespace
} // namespace tarkun::test
