// The Check mission command of the real main window, and tarkun-cli doctor run as a program.
#include "briefing/TXBCodec.h"
#include "gui/doctor/TMissionDoctor.h"
#include "gui/main/MainFormFixture.h"
#include "gui/shell/THelpViewer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace tarkun::test {
namespace {

const std::string Level = "LVLP\x01\x00\x00\x00";
const std::string Mission = "name = Trip\r\nnum_levels = 2\r\nL1.RL2\r\nL2.RL2\r\n";

// A sound mission: two levels, a briefing with its picture in both sizes, the mission file
// beside the archive and inside it.
std::vector<TEntrySpec> SoundEntries()
{
    return {{"L1.RL2", Level},
            {"L2.RL2", Level},
            {"TRIP.MN2", Mission},
            {"TRIP.TXB", EncodeTXB("$S1\n$Zsky.pcx\nHello\n")},
            {"SKY.PCX", "p"},
            {"SKYB.PCX", "P"}};
}

gui::TMissionDoctor* DoctorWindow(QWidget* owner)
{
    return owner->findChild<gui::TMissionDoctor*>();
}

class CheckMissionCommand : public MainFormTest {};

TEST_F(CheckMissionCommand, ListsTheFindingsAndChoosingOneSelectsItsEntry)
{
    Start();
    EXPECT_FALSE(Enabled("CheckMission1")); // no archive yet
    std::vector<TEntrySpec> entries = SoundEntries();
    entries[1].Data = "not a level";                 // L2.RL2: error naming the entry
    entries.push_back({"README123.TXT", "x"});      // warning naming the entry
    WriteFile(dir.File("TRIP.MN2"), Mission);
    Open(Archive("trip.hog", entries));
    ASSERT_TRUE(Enabled("CheckMission1"));
    EXPECT_EQ(form->Action("CheckMission1")->text(), QStringLiteral("Check m&ission..."));
    EXPECT_FALSE(form->Action("CheckMission1")->statusTip().isEmpty());

    form->Action("CheckMission1")->trigger();
    gui::TMissionDoctor* doctor = DoctorWindow(form.get());
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->isVisible());
    QTreeWidget* list = doctor->FindingList;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Error"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("TRIP.MN2, line 4"));
    EXPECT_TRUE(list->topLevelItem(0)->text(2).contains(QStringLiteral("L2.RL2")));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Warning"));
    EXPECT_TRUE(doctor->SummaryLabel->text().startsWith(QStringLiteral("1 error and 1 warning in trip.hog")));

    // Choosing a finding selects the entry it names in the main window and shows what to do;
    // only choosing does (the list taking the focus leaves the main window's selection alone).
    Select({0});
    doctor->activateWindow();
    list->setFocus();
    EXPECT_EQ(form->MainView()->SelectedRows(), std::vector<int>{0});
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_TRUE(doctor->AdviceLabel->text().contains(QStringLiteral("What to do: Rename it")));
    std::vector<int> rows = form->MainView()->SelectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(form->ListModel()->Caption(rows[0]), "readme123.txt");
    list->setCurrentItem(list->topLevelItem(0));
    rows = form->MainView()->SelectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(form->ListModel()->Caption(rows[0]), "l2.rl2");
    EXPECT_TRUE(Enabled("Rename1"));
    EXPECT_TRUE(form->isEnabled()); // modeless

    // After a change in the main window, Check again reads the archive anew; one window only.
    WriteFile(dir.File("trip.hog"), HogBytes(SoundEntries()));
    form->Action("CheckMission1")->trigger();
    EXPECT_EQ(form->findChildren<gui::TMissionDoctor*>().size(), 1);
    Open(dir.File("trip.hog"));
    doctor->RecheckBtn->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(doctor->Findings().empty());
    EXPECT_TRUE(doctor->SummaryLabel->text().startsWith(QStringLiteral("Nothing found in trip.hog")));
    doctor->CloseBtn->click();
    EXPECT_FALSE(doctor->isVisible());
}

TEST_F(CheckMissionCommand, NamesTheArchiveAsItsPathSaysAndOpensOverTheMainWindow)
{
    // The archive's file name is UTF-8, as paths here are; entry names are Windows-1252.
    Start();
    // Away from the middle of the screen, with room around it for the help window.
    QRect place(QPoint(), QSize(500, 400));
    place.moveCenter(form->screen()->availableGeometry().center() + QPoint(0, 30));
    form->setGeometry(place);
    QApplication::processEvents();
    WriteFile(dir.File("r\xC3\xA9sum\xC3\xA9.mn2"), Mission);
    Open(Archive("r\xC3\xA9sum\xC3\xA9.hog", SoundEntries()));
    form->Action("CheckMission1")->trigger();
    gui::TMissionDoctor* doctor = DoctorWindow(form.get());
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->SummaryLabel->text().contains(QStringLiteral("r\u00e9sum\u00e9.hog")))
        << doctor->SummaryLabel->text().toStdString();

    // The window and the help it opens come up centred over the main window.
    doctor->HelpBtn->click();
    ASSERT_NE(form->HelpViewer(), nullptr);
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(doctor), static_cast<QWidget*>(form->HelpViewer())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        const QPoint off = w->frameGeometry().center() - form->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    }
    form->HelpViewer()->Quit();
}

// tarkun-cli doctor as a build script runs it.
const std::string Cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";

TRunResult Doctor(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{Cli, "doctor"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

TEST(DoctorCli, SilentOnASoundMissionExitOneOnAnError)
{
    TTempDir dir;
    WriteFile(dir.File("trip.hog"), HogBytes(SoundEntries()));
    WriteFile(dir.File("trip.mn2"), Mission);
    TRunResult sound = Doctor({dir.File("trip.hog")});
    EXPECT_EQ(sound.Code, 0) << sound.Err;
    EXPECT_EQ(sound.Out, "");
    EXPECT_EQ(sound.Err, "");

    std::vector<TEntrySpec> entries = SoundEntries();
    entries.erase(entries.begin() + 1); // L2.RL2
    entries.push_back({"?OLD.TXT", "12"});
    WriteFile(dir.File("trip.hog"), HogBytes(entries));
    TRunResult text = Doctor({dir.File("trip.hog")});
    EXPECT_EQ(text.Code, 1);
    EXPECT_NE(text.Out.find("trip.mn2:4: error: The level L2.RL2 is not in the archive. [level.missing]\n"
                            "    Add L2.RL2 to the archive, or correct the line.\n"),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("warning: 1 deleted entry"), std::string::npos) << text.Out;

    TRunResult json = Doctor({dir.File("trip.hog"), "--json"});
    EXPECT_EQ(json.Code, 1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.Out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.Out;
    ASSERT_TRUE(doc.isArray());
    const QJsonArray findings = doc.array();
    ASSERT_EQ(findings.size(), 2);
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first.keys(), (QStringList{"advice", "code", "entry", "file", "line", "message", "severity"}));
    EXPECT_EQ(first["severity"].toString(), QStringLiteral("error"));
    EXPECT_EQ(first["code"].toString(), QStringLiteral("level.missing"));
    EXPECT_EQ(first["file"].toString(), QStringLiteral("trip.mn2"));
    EXPECT_EQ(first["line"].toInt(), 4);
    EXPECT_EQ(findings[1].toObject()["code"].toString(), QStringLiteral("archive.deleted"));

    // Warnings alone leave the exit status 0; --fix re-writes the deleted entry away and says so.
    entries.insert(entries.begin() + 1, {"L2.RL2", Level});
    WriteFile(dir.File("trip.hog"), HogBytes(entries));
    EXPECT_EQ(Doctor({dir.File("trip.hog")}).Code, 0);
    TRunResult fixed = Doctor({dir.File("trip.hog"), "--fix"});
    EXPECT_EQ(fixed.Code, 0) << fixed.Err;
    EXPECT_EQ(fixed.Err, "Re-wrote the archive without its 1 deleted entry.\n");
    EXPECT_EQ(fixed.Out, "");
    EXPECT_EQ(Doctor({dir.File("trip.hog"), "--json"}).Out, "[]\n");

    // A damaged archive is an error of its own, and --fix leaves it as it is.
    WriteFile(dir.File("trip.hog"), HogBytes(entries) + "cut hdr");
    TRunResult damaged = Doctor({dir.File("trip.hog"), "--fix"});
    EXPECT_EQ(damaged.Code, 1);
    EXPECT_NE(damaged.Out.find("error: The archive is damaged: its last 7 bytes"), std::string::npos) << damaged.Out;
    EXPECT_NE(damaged.Err.find("is damaged; nothing is fixed"), std::string::npos) << damaged.Err;
    EXPECT_EQ(ReadFile(dir.File("trip.hog")), HogBytes(entries) + "cut hdr");

    EXPECT_EQ(Doctor({dir.File("gone.hog")}).Code, 1);
    EXPECT_EQ(Doctor({}).Code, 2);
    EXPECT_EQ(Doctor({dir.File("trip.hog"), "--bogus"}).Code, 2);
}

} // namespace
} // namespace tarkun::test
