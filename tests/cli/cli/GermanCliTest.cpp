// The CLI tells the core's messages in the user's language, from the window's catalogue;
// its output for scripts stays as it is.

#include "briefing/codec/TxbCodec.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

TEST(GermanCli, CoreMessagesFollowTheLocale)
{
    if (!std::filesystem::exists(std::string(TARKUN_BIN_DIR) + "/../share/tarkun/translations/tarkun_de.qm"))
        GTEST_SKIP() << "built without the translations (no lrelease)";
    TempDir dir;
    const std::string text = dir.file("plain.txt");
    const std::string hog = dir.file("a.hog");
    writeFile(text, "hello");
    writeFile(hog, hogBytes({{"A.TXT", "a"}}));
    // A picture that is not one, and a briefing whose high-resolution background is missing.
    const std::string mission = dir.file("m.hog");
    writeFile(mission, hogBytes({{"B.PCX", "xx"}, {"DEMO.TXB", encodeTxb("$S1\r\n$ZB.PCX\r\n")}}));
    const std::string cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";
    struct Case {
        std::string env;
        std::vector<std::string> args;
        std::string errHas;
        std::string outIs;
        int code = -1; // -1: not checked
        std::string outHas = {};
    };
    const Case cases[] = {
        {"LANG=de_DE.UTF-8", {"list", text}, "Keine HOG-Datei. (hel != DHF)", ""},
        {"LC_ALL=de_AT.UTF-8", {"list", dir.file("weg.hog")}, "ist nicht vorhanden", ""},
        {"LANG=C", {"list", text}, "Not a HOG file. (hel != DHF)", ""},
        // LC_ALL wins over LANG; a language without a catalogue is English.
        {"LANG=de_DE.UTF-8 LC_ALL=fr_FR.UTF-8", {"list", text}, "Not a HOG file.", ""},
        {"LANG=de_DE.UTF-8", {"list", hog, "--names"}, "", "A.TXT\n"},
        {"LANG=de_DE.UTF-8", {"list", hog}, "", "A.TXT                  1  Text file\n"},
        {"LANG=de_DE.UTF-8", {"render", mission, "B.PCX", "-o", dir.file("b.png")}, "B.PCX: Kein PCX-Bild: Die Datei ist 2 Bytes lang, kürzer als der 128 Bytes lange Kopf.", "", 1},
        // The report in German still fails on its error line.
        {"LANG=de_DE.UTF-8", {"check", mission, "DEMO.TXB"}, "",
         "TXB-Datei wird geöffnet...\nTXB-Datei geöffnet.\nAbschnitte werden untersucht...\nAbschnitt 1 gefunden.\n"
         "Niedrig aufgelöster Hintergrund gefunden.\nFehler: Der hochauflösende Hintergrund BB.PCX ist nicht in der HOG-Datei.\n"
         "Anzahl der Abschnitte: 1\nSeiten insgesamt: 1\n",
         1},
        // The properties report: its texts in German, read from the archive's code page.
        {"LANG=de_DE.UTF-8", {"props", hog, "A.TXT"}, "",
         "Dateiname: A.TXT\nTyp: Textdatei\nGröße: 1 Bytes\nPosition in der HOG-Datei: 4 Bytes\n\nAnmerkungen zur Datei:\na\n"},
        // The doctor's findings in German; as JSON, for scripts, in English.
        {"LANG=de_DE.UTF-8", {"doctor", hog}, "", "", 1,
         ": error: Es gibt keine Missionsdatei neben dem Archiv (a.mn2 oder a.msn) und keine darin: Die Spiele führen "
         "die Mission nicht auf. [mission.missing]\n    Schreiben Sie eine mit dem Missions-Assistenten (Extras > "
         "Missions-Assistent).\n"},
        {"LANG=de_DE.UTF-8", {"doctor", hog, "--json"}, "",
         "[\n  {\"severity\": \"error\", \"code\": \"mission.missing\", \"entry\": \"\", \"file\": \"\", \"line\": 0, "
         "\"message\": \"There is no mission file beside the archive (a.mn2 or a.msn) nor inside it: the games do not "
         "list the mission.\", \"advice\": \"Write one with the Mission Wizard (Tools > Mission Wizard).\", "
         "\"engine\": \"rebirth\"},\n  {\"severity\": \"warning\", \"code\": \"briefing.missing\", \"entry\": \"\", "
         "\"file\": \"\", \"line\": 0, \"message\": \"The archive holds no briefing under the name the games load, "
         "a.txb (or a.tex): the game shows no briefing.\", \"advice\": \"Write one with the Briefing Wizard (Tools > "
         "Briefing Wizard).\", \"engine\": \"rebirth\"}\n]\n",
         1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {"/usr/bin/env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANG"};
        for (size_t at = 0, end; at < c.env.size(); at = end + 1) {
            end = c.env.find(' ', at);
            if (end == std::string::npos)
                end = c.env.size();
            argv.push_back(c.env.substr(at, end - at));
        }
        argv.push_back(cli);
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const RunResult r = runProgram(argv);
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.env << ": " << r.err;
        if (!c.outIs.empty()) {
            EXPECT_EQ(r.out, c.outIs) << c.env;
        }
        EXPECT_NE(r.out.find(c.outHas), std::string::npos) << c.env << ": " << r.out;
        if (c.code != -1) {
            EXPECT_EQ(r.code, c.code) << c.env << ": " << r.err;
        }
    }
}

} // namespace
} // namespace tarkun::test
