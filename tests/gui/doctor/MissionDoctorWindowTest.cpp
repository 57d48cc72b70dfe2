// The Check mission command of the real main window, and tarkun-cli doctor run as a program.
#include "briefing/codec/TxbCodec.h"
#include "support/LevelWriter.h"
#include "gui/doctor/MissionDoctorWindow.h"
#include "gui/main/MainWindowFixture.h"
#include "gui/shell/HelpViewer.h"
#include "picture/PcxPicture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace tarkun::test {
namespace {

const std::string Level = test::writeLevel(test::twoSegmentLevel()); // a sound level
const std::string Mission = "name = Trip\r\nnum_levels = 2\r\nL1.RL2\r\nL2.RL2\r\n";

// A sound mission: two levels, a briefing with its picture in both sizes, the mission file
// beside the archive and inside it.
// A background the games show: 256 colours, 4 x 2 pixels.
std::string smallPicture()
{
    IndexedImage image;
    image.width = 4;
    image.height = 2;
    image.pixels = std::vector<uint8_t>(8, 1);
    return encodePcx(image);
}

std::vector<EntrySpec> soundEntries()
{
    return {{"L1.RL2", Level},
            {"L2.RL2", Level},
            {"TRIP.MN2", Mission},
            {"TRIP.TXB", encodeTxb("$S1\n$Zsky.pcx\nHello\n$S50\n")},
            {"SKY.PCX", smallPicture()},
            {"SKYB.PCX", smallPicture()}};
}

gui::MissionDoctorWindow* doctorWindow(QWidget* owner)
{
    return owner->findChild<gui::MissionDoctorWindow*>();
}

class CheckMissionCommand : public MainWindowTest {};

TEST_F(CheckMissionCommand, ListsTheFindingsAndChoosingOneSelectsItsEntry)
{
    start();
    EXPECT_FALSE(enabled("CheckMission1")); // no archive yet
    std::vector<EntrySpec> entries = soundEntries();
    entries[1].data = "not a level";                 // L2.RL2: error naming the entry
    entries.push_back({"README123.TXT", "x"});      // warning naming the entry
    writeFile(dir.file("TRIP.MN2"), Mission);
    open(archive("trip.hog", entries));
    ASSERT_TRUE(enabled("CheckMission1"));
    EXPECT_EQ(actionNamed(*form, "CheckMission1")->text(), QStringLiteral("Check m&ission..."));
    EXPECT_FALSE(actionNamed(*form, "CheckMission1")->statusTip().isEmpty());

    actionNamed(*form, "CheckMission1")->trigger();
    gui::MissionDoctorWindow* doctor = doctorWindow(form.get());
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->isVisible());
    QTreeWidget* list = doctor->findingList_;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Error"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("TRIP.MN2, line 4"));
    EXPECT_TRUE(list->topLevelItem(0)->text(2).contains(QStringLiteral("L2.RL2")));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Warning"));
    EXPECT_TRUE(doctor->summaryLabel_->text().startsWith(QStringLiteral("1 error and 1 warning in trip.hog")));

    // Choosing a finding selects the entry it names in the main window and shows what to do;
    // only choosing does (the list taking the focus leaves the main window's selection alone).
    select({0});
    doctor->activateWindow();
    list->setFocus();
    EXPECT_EQ(form->mainView()->selectedRows(), std::vector<int>{0});
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_TRUE(doctor->adviceLabel_->text().contains(QStringLiteral("What to do: Rename it")));
    std::vector<int> rows = form->mainView()->selectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(form->listModel()->caption(rows[0]), "readme123.txt");
    list->setCurrentItem(list->topLevelItem(0));
    rows = form->mainView()->selectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(form->listModel()->caption(rows[0]), "l2.rl2");
    EXPECT_TRUE(enabled("Rename1"));
    EXPECT_TRUE(form->isEnabled()); // modeless

    // After a change in the main window, Check again reads the archive anew; one window only.
    writeFile(dir.file("trip.hog"), hogBytes(soundEntries()));
    actionNamed(*form, "CheckMission1")->trigger();
    EXPECT_EQ(form->findChildren<gui::MissionDoctorWindow*>().size(), 1);
    open(dir.file("trip.hog"));
    doctor->recheckBtn_->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(doctor->findings().empty());
    EXPECT_TRUE(doctor->summaryLabel_->text().startsWith(QStringLiteral("Nothing found in trip.hog")));
    doctor->closeBtn_->click();
    EXPECT_FALSE(doctor->isVisible());

    // Escape closes it too, from the list that has the focus.
    actionNamed(*form, "CheckMission1")->trigger();
    ASSERT_TRUE(doctor->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(doctor->isVisible());
}

// Double-clicking a finding: a briefing's opens the editor at its line, another entry's
// selects that entry. Problem texts are wrapped whole, with the text as tooltip.
TEST_F(CheckMissionCommand, DoubleClickOpensTheEntryOrTheBriefingAtItsLine)
{
    FakeMainServices services;
    std::vector<EntrySpec> entries = soundEntries();
    entries[1].data = "not a level";
    entries[3].data = encodeTxb("$S1\n$Zsky.pcx\n$Bguy\nHello\n$S50\n"); // guy.bbm is missing
    writeFile(dir.file("TRIP.MN2"), Mission);
    ASSERT_TRUE(services.archive.openHog(archive("trip.hog", entries)));
    gui::MissionDoctorWindow doctor(services);
    std::vector<std::string> chosen;
    QObject::connect(&doctor, &gui::MissionDoctorWindow::entryChosen, [&](const std::string& n) { chosen.push_back(n); });
    doctor.checkArchive();
    QTreeWidget* list = doctor.findingList_;
    EXPECT_TRUE(list->wordWrap());
    struct OpenCase {
        const char* code;
        std::vector<std::pair<std::string, int>> edits;
        std::vector<std::string> chosen;
    };
    const OpenCase cases[] = {
        {"briefing.bbm-missing", {{"TRIP.TXB", 3}}, {}},
        {"level.bad", {}, {"L2.RL2"}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.code);
        QTreeWidgetItem* item = nullptr;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const Finding& f = doctor.findings()[static_cast<size_t>(list->topLevelItem(r)->data(0, Qt::UserRole).toInt())];
            if (f.code.rfind(c.code, 0) == 0 || (std::string(c.code) == "level.bad" && f.entry == "L2.RL2"))
                item = list->topLevelItem(r);
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->toolTip(2), item->text(2));
        services.briefingEdits.clear();
        chosen.clear();
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center()); // chosen first
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        EXPECT_EQ(services.briefingEdits, c.edits);
        if (!c.chosen.empty()) {
            ASSERT_FALSE(chosen.empty());
            EXPECT_EQ(chosen.back(), c.chosen.back());
        }
    }
}

TEST_F(CheckMissionCommand, NamesTheArchiveAsItsPathSaysAndOpensOverTheMainWindow)
{
    // The archive's file name is UTF-8, as paths here are; entry names are Windows-1252.
    start();
    // Away from the middle of the screen, with room around it for the help window.
    QRect place(QPoint(), QSize(500, 400));
    place.moveCenter(form->screen()->availableGeometry().center() + QPoint(0, 30));
    form->setGeometry(place);
    QApplication::processEvents();
    writeFile(dir.file("r\xC3\xA9sum\xC3\xA9.mn2"), Mission);
    open(archive("r\xC3\xA9sum\xC3\xA9.hog", soundEntries()));
    actionNamed(*form, "CheckMission1")->trigger();
    gui::MissionDoctorWindow* doctor = doctorWindow(form.get());
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->summaryLabel_->text().contains(QStringLiteral("r\u00e9sum\u00e9.hog")))
        << doctor->summaryLabel_->text().toStdString();

    // The window and the help it opens come up centred over the main window.
    doctor->helpBtn_->click();
    ASSERT_NE(form->helpViewer(), nullptr);
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(doctor), static_cast<QWidget*>(form->helpViewer())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        const QPoint off = w->frameGeometry().center() - form->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    }
    form->helpViewer()->quit();
}

// tarkun-cli doctor as a build script runs it.
const std::string Cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";

RunResult Doctor(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{Cli, "doctor"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv);
}

TEST(DoctorCli, SilentOnASoundMissionExitOneOnAnError)
{
    TempDir dir;
    writeFile(dir.file("trip.hog"), hogBytes(soundEntries()));
    writeFile(dir.file("trip.mn2"), Mission);
    RunResult sound = Doctor({dir.file("trip.hog")});
    EXPECT_EQ(sound.code, 0) << sound.err;
    EXPECT_EQ(sound.out, "");
    EXPECT_EQ(sound.err, "");

    std::vector<EntrySpec> entries = soundEntries();
    entries.erase(entries.begin() + 1); // L2.RL2
    entries.push_back({"?OLD.TXT", "12"});
    writeFile(dir.file("trip.hog"), hogBytes(entries));
    RunResult text = Doctor({dir.file("trip.hog")});
    EXPECT_EQ(text.code, 1);
    EXPECT_NE(text.out.find("trip.mn2:4: error: The level L2.RL2 is not in the archive. [level.missing]\n"
                            "    Add L2.RL2 to the archive, or correct the line.\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("warning: 1 deleted entry"), std::string::npos) << text.out;

    RunResult json = Doctor({dir.file("trip.hog"), "--json"});
    EXPECT_EQ(json.code, 1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    ASSERT_TRUE(doc.isArray());
    const QJsonArray findings = doc.array();
    ASSERT_EQ(findings.size(), 2);
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first.keys(), (QStringList{"advice", "code", "engine", "entry", "file", "line", "message", "severity"}));
    EXPECT_EQ(first["engine"].toString(), QStringLiteral("rebirth"));
    EXPECT_EQ(first["severity"].toString(), QStringLiteral("error"));
    EXPECT_EQ(first["code"].toString(), QStringLiteral("level.missing"));
    EXPECT_EQ(first["file"].toString(), QStringLiteral("trip.mn2"));
    EXPECT_EQ(first["line"].toInt(), 4);
    EXPECT_EQ(findings[1].toObject()["code"].toString(), QStringLiteral("archive.deleted"));

    // Warnings alone leave the exit status 0; --fix re-writes the deleted entry away and says so.
    entries.insert(entries.begin() + 1, {"L2.RL2", Level});
    writeFile(dir.file("trip.hog"), hogBytes(entries));
    EXPECT_EQ(Doctor({dir.file("trip.hog")}).code, 0);
    RunResult fixed = Doctor({dir.file("trip.hog"), "--fix"});
    EXPECT_EQ(fixed.code, 0) << fixed.err;
    EXPECT_EQ(fixed.err, "tarkun-cli: Re-wrote the archive without its 1 deleted entry.\n");
    EXPECT_EQ(fixed.out, "");
    EXPECT_EQ(Doctor({dir.file("trip.hog"), "--json"}).out, "[]\n");

    // A damaged archive is an error of its own, and --fix leaves it as it is.
    writeFile(dir.file("trip.hog"), hogBytes(entries) + "cut hdr");
    RunResult damaged = Doctor({dir.file("trip.hog"), "--fix"});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_NE(damaged.out.find("error: The archive is damaged: its last 7 bytes"), std::string::npos) << damaged.out;
    EXPECT_NE(damaged.err.find("is damaged; nothing is fixed"), std::string::npos) << damaged.err;
    EXPECT_EQ(readFile(dir.file("trip.hog")), hogBytes(entries) + "cut hdr");

    EXPECT_EQ(Doctor({dir.file("gone.hog")}).code, 1);
    EXPECT_EQ(Doctor({}).code, 2);
    EXPECT_EQ(Doctor({dir.file("trip.hog"), "--bogus"}).code, 2);
}

} // namespace
} // namespace tarkun::test
