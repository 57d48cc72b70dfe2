#include "HogTestSupport.h"
#include "level/Level.h"
#include "support/LevelWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

// The reader gives this same text whether the signature or an entry header ends too early.
const char* const ReaderError = "Reader error: read too few bytes.\nTHogFile.Analyse";

// Builds the four-byte size field, lowest byte first. The cast to unsigned keeps the shifts free
// of sign handling, so negative sizes can be made too: -40 becomes D8 FF FF FF.
std::string le32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

TEST(HogRead, EntriesAreReadFromTheHeaders)
{
    HogFixture f;
    f.make({{"LEVEL01.RL2", "abcdef"}, {"ABCDEFGHIJKLM", "x"}, {"", ""}, {"?ELETED.TXB", "zz"}});
    ASSERT_EQ(f.hog.entryCount(), 4);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"LEVEL01.RL2", "ABCDEFGHIJKLM", "", "?ELETED.TXB"}));
    EXPECT_EQ(f.hog.entry(1).offset, 20);
    EXPECT_EQ(f.hog.entry(1).size, 6);
    EXPECT_EQ(f.hog.entry(2).offset, 20 + 6 + 17);
    EXPECT_EQ(f.hog.entry(1).typeName, "Not a level"); // "abcdef" has no level signature
    EXPECT_EQ(f.hog.entry(1).typeCode, 0);
    EXPECT_TRUE(f.feedback.messages.empty());
    EXPECT_TRUE(f.hog.hasStaleEntries());
    // Gauge shown, moved and hidden again.
    EXPECT_EQ(f.feedback.gaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.feedback.gaugePositions.front(), 0);
}

TEST(HogRead, DamagedFilesKeepWhatWasReadAndReportIt)
{
    const std::string twoEntries = hogBytes({{"A.TXB", "1234"}, {"B.TXB", ""}});
    struct Case {
        const char* what;
        std::string Bytes;
        int count;
        std::vector<std::string> messages;
        const char* lastType = nullptr; // the type of the last live entry, when checked
    };
    const Case cases[] = {
        {"only the signature", "DHF", 0, {}},
        {"empty file", "", 0, {"is 0 bytes long, too short to hold the signature \"DHF\": it is not a HOG file."}},
        {"one byte", "D", 0, {"is 1 byte long, too short"}},
        {"two bytes", "DH", 0, {"is 2 bytes long, too short"}},
        {"cut header, 1 byte", twoEntries + "X", 2, {ReaderError}},
        {"cut header, 16 bytes", twoEntries + std::string(16, 'X'), 2, {ReaderError}},
        {"negative size", twoEntries + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + le32(-40) + "data", 2,
         {"the entry header at offset 41 (C.TXB) gives a negative size, so the 21 bytes from there on cannot be "
          "read.\nThe entries before it are whole."},
         "Briefing file"},
        {"size past the end", twoEntries + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + le32(1000) + "data", 3,
         {"is damaged: its last entry, C.TXB, is cut off: the file ends after 4 of its 1000 bytes.\nThe entries before it are whole. "
          "Repairing cuts the file back to the end of its last whole entry (offset 41)"},
         "Briefing file"},
        // Cut inside the first entry: there is no whole entry to speak of.
        {"first entry cut", std::string("DHF") + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + le32(1000) + "data", 1,
         {"is damaged: its only entry, C.TXB, is cut off: the file ends after 4 of its 1000 bytes.\nThere is no "
          "whole entry before it. Repairing cuts the file back to its signature (offset 3): the cut entry C.TXB "
          "(21 bytes with its header) is lost; the archive is left with no entries."}},
        {"first header negative", std::string("DHF") + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + le32(-4) + "data",
         0, {"cannot be read.\nThere is no whole entry before it. Repairing cuts the file back to its signature"}},
        {"bad signature", "DHX" + twoEntries.substr(3), 0, {"Not a HOG file. (DHX != DHF)"}},
        {"signature with NUL", std::string("D\0F", 3), 0, {"Not a HOG file. (D != DHF)"}},
    };
    for (const auto& c : cases) {
        HogFixture f;
        std::string path = f.dir.file("t.hog");
        writeFile(path, c.Bytes);
        f.hog.setFile(path);
        f.hog.analyse();
        EXPECT_EQ(f.hog.entryCount(), c.count) << c.what;
        ASSERT_EQ(f.feedback.messages.size(), c.messages.size()) << c.what;
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_NE(f.feedback.messages[i].find(c.messages[i]), std::string::npos) << f.feedback.messages[i];
        if (c.lastType) {
            const auto rows = f.live();
            ASSERT_FALSE(rows.empty()) << c.what;
            EXPECT_EQ(rows.back().typeName, c.lastType) << c.what;
            EXPECT_EQ(rows.back().size, rows.size() == 3 ? 1000 : 0) << c.what;
        }
    }
}

TEST(HogRead, OpenHogRejectsAndReportsFailures)
{
    HogFixture f;
    std::string good = f.make({{"A.TXB", "1"}});
    ASSERT_EQ(f.hog.entryCount(), 1);

    // A missing path leaves the open archive as it was.
    std::string missing = f.dir.file("none.hog");
    EXPECT_FALSE(f.hog.openHog(missing));
    EXPECT_EQ(f.feedback.messages.back(), "Hog file " + missing + " does not exist.");
    EXPECT_EQ(f.hog.fileName(), good);
    EXPECT_EQ(f.hog.entryCount(), 1);

    // Not a HOG file: nothing stays open.
    std::string other = f.dir.file("other.hog");
    writeFile(other, "PK\3\4junk");
    EXPECT_FALSE(f.hog.openHog(other));
    EXPECT_EQ(f.feedback.messages.back(), "Not a HOG file. (PK\3 != DHF)");
    EXPECT_FALSE(f.hog.isOpen());
    EXPECT_EQ(f.hog.entryCount(), 0);

    // Good archive: status and gauge come and go.
    f.feedback.statuses.clear();
    EXPECT_TRUE(f.hog.openHog(good));
    EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Opening " + good + "...", ""}));
    EXPECT_EQ(f.hog.entryCount(), 1);
}

TEST(HogRead, ReadOnlyArchiveIsRefusedWithAClearMessage)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "1"}});
    ::chmod(f.dir.path().c_str(), 0755);
    ::chmod(path.c_str(), 0444);
    // Without allowReadOnly, opening needs write access, so mode 0444 is enough for a refusal. The
    // check runs unprivileged because root could open the file anyway.
    int result = runUnprivileged([&] {
        RecordingFeedback fb;
        HogArchive hog(fb);
        if (hog.openHog(path) || hog.isOpen() || fb.messages.size() != 1)
            return 1;
        const std::string& m = fb.messages[0];
        // The message must start with the path and also say why, so that the user does not take it
        // for a damaged file.
        if (m.rfind("Cannot open file " + path, 0) != 0 || m.find("read-only") == std::string::npos) {
            std::fprintf(stderr, "message: %s\n", m.c_str());
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST(HogRead, AReaderThatAllowsItOpensAReadOnlyArchiveAndOnlyWritesAreRefused)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "one"}, {"B.TXT", "two"}});
    const std::string before = readFile(path);
    ::chmod(f.dir.path().c_str(), 0777);
    ::chmod(path.c_str(), 0444);
    int result = runUnprivileged([&] {
        RecordingFeedback fb;
        HogArchive hog(fb);
        hog.allowReadOnly(true);
        if (!hog.openHog(path) || hog.entryCount() != 2 || !fb.messages.empty())
            return 1;
        const std::string out = f.dir.file("b.txt");
        if (!hog.extractFile("B.TXT", out, false) || readFile(out) != "two")
            return 2;
        // A write still needs the file writable, and says why it is not.
        if (hog.renameEntry("A.TXB", "C.TXB") || fb.messages.empty() ||
            fb.messages.back().find("Permission denied") == std::string::npos)
            return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(path), before);
}

TEST(HogRead, DisappearedFileIsReportedByOpen)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "1"}});
    std::remove(path.c_str());
    f.hog.clear();
    f.hog.setFile(path);
    EXPECT_FALSE(f.hog.analyse());
    EXPECT_EQ(f.feedback.messages,
              (std::vector<std::string>{"File " + path + " does not exist.\nTHogFile.Open",
                                        "Error during THogFile.Analyse calling THogFile.Open"}));
}

TEST(HogRead, DirectoryHoldsFiveHundredEntriesAndNotesTheRest)
{
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 600; ++i)
        entries.push_back({"F" + std::to_string(i) + ".TXT", std::string(static_cast<size_t>(i % 7), 'x')});
    HogFixture f;
    f.make(entries);
    EXPECT_EQ(f.hog.entryCount(), 500);
    EXPECT_EQ(f.hog.entry(500).name, "F499.TXT");
    EXPECT_EQ(f.hog.overflowCount(), 100);
    EXPECT_TRUE(f.feedback.messages.empty());
    EXPECT_EQ(f.hog.indexOf("F500.TXT"), -1);
}

TEST(HogRead, IndexOfAndLiveEntries)
{
    HogFixture f;
    f.make({{"A.TXB", std::string(1024, 'a')},
            {"a.txb", std::string(1025, 'b')},
            {"?OLD.TXB", ""},
            {"BIG.RL2", std::string(2048, 'c')},
            {"SMALL.HAM", std::string(2047, 'd')}});
    EXPECT_EQ(f.hog.indexOf("a.txb"), 1);
    EXPECT_EQ(f.hog.indexOf("  A.TXB "), 1);
    EXPECT_EQ(f.hog.indexOf("?old.txb"), 3);
    EXPECT_EQ(f.hog.indexOf("none"), -1);

    // The list's own texts for these rows are the list model's (FileListModelTest).
    auto rows = f.live();
    ASSERT_EQ(rows.size(), 4u);
    struct Want {
        const char* name;
        const char* type;
        int image;
        int32_t size;
    };
    const Want want[] = {{"A.TXB", "Briefing file", 2, 1024},
                         {"a.txb", "Briefing file", 2, 1025},
                         {"BIG.RL2", "Not a level", 0, 2048},
                         {"SMALL.HAM", "HAM file", 8, 2047}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, want[i].name);
        EXPECT_EQ(rows[i].typeName, want[i].type);
        EXPECT_EQ(rows[i].typeCode, want[i].image);
        EXPECT_EQ(rows[i].size, want[i].size);
    }
}

TEST(HogRead, LevelRowsSayWhatTheLevelsHeaderIs)
{
    const std::string sound = writeLevel(rowLevel(2));
    TestLevel old = rowLevel(1);
    old.descent1 = true;
    const std::string descent1 = writeLevel(old);
    auto with = [&](size_t at, int32_t v) {
        std::string s = sound;
        s.replace(at, 4, le32(v));
        return s;
    };
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        const char* type;
    };
    const Case cases[] = {
        {"sound level", "LEVEL01.RL2", sound, "Descent II level"},
        {"sound Descent I level", "old.rdl", descent1, "Descent I level"},
        {"wrong signature", "LEVEL02.RL2", "PLVL" + sound.substr(4), "Not a level"},
        {"text", "LEVEL03.RL2", "This is no level at all, only text.", "Not a level"},
        {"zero bytes", "LEVEL04.RL2", "", "Not a level"},
        {"signature only", "LEVEL05.RL2", "LVLP", "Descent II level (damaged)"},
        {"cut in the offsets", "LEVEL06.RL2", sound.substr(0, 14), "Descent II level (damaged)"},
        {"cut in the version 8 fields", "LEVEL07.RL2", sound.substr(0, 20), "Descent II level (damaged)"},
        {"cut in the Descent I field", "OLD2.RDL", descent1.substr(0, 18), "Descent I level (damaged)"},
        {"version 9", "LEVEL08.RL2", with(4, 9), "Descent II level (damaged)"},
        {"mine beyond the end", "LEVEL09.RL2", with(8, static_cast<int32_t>(sound.size()) + 1),
         "Descent II level (damaged)"},
        {"game data at a negative offset", "LEVEL10.RL2", with(12, -5), "Descent II level (damaged)"},
        // Only level names are looked at.
        {"no level name", "README.TXT", "", "Text file"},
    };
    std::vector<EntrySpec> entries;
    for (const Case& c : cases)
        entries.push_back({c.name, c.bytes});
    HogFixture f;
    f.make(entries);
    ASSERT_EQ(f.hog.entryCount(), static_cast<int>(std::size(cases)));
    const std::vector<HogEntry> rows = f.live();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(rows[i].typeName, c.type) << c.what;
        EXPECT_EQ(f.hog.entry(static_cast<int>(i) + 1).typeName, c.type) << c.what; // what list prints
        EXPECT_EQ(rows[i].typeCode, fileTypeCode(c.name)) << c.what;
        // A row is marked exactly when the whole level cannot be read either.
        if (isLevelName(c.name)) {
            EXPECT_EQ(static_cast<bool>(readLevel(c.bytes)), c.type == fileTypeName(c.name))
                << c.what << ": " << readLevel(c.bytes).error;
        }
    }
    EXPECT_TRUE(f.feedback.messages.empty());

    // An entry added, or one renamed to a level's name, is looked at too; the archive's end
    // cutting a level's data is said as before, and only that.
    writeFile(f.dir.file("junk.rl2"), "junk");
    writeFile(f.dir.file("notes.txt"), "LVLP");
    ASSERT_TRUE(f.hog.addFile(f.dir.file("junk.rl2")));
    ASSERT_TRUE(f.hog.addFile(f.dir.file("notes.txt")));
    EXPECT_EQ(f.live().back().typeName, "Text file");
    ASSERT_TRUE(f.hog.renameEntry("notes.txt", "notes.rl2"));
    const std::vector<HogEntry> after = f.live();
    EXPECT_EQ(after[after.size() - 2].typeName, "Not a level");
    EXPECT_EQ(after.back().typeName, "Descent II level (damaged)");

    HogFixture cut;
    const std::string path = cut.make({{"A.RL2", "junk"}, {"B.RL2", sound}});
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 10);
    cut.hog.clear();
    cut.hog.setFile(path);
    cut.hog.analyse();
    const std::vector<HogEntry> cutRows = cut.live();
    ASSERT_EQ(cutRows.size(), 2u);
    EXPECT_EQ(cutRows[0].typeName, "Not a level");
    EXPECT_EQ(cutRows[1].typeName, "Descent II level");
    EXPECT_EQ(cut.hog.cutEntryIndex(), 2);
    EXPECT_EQ(cut.hog.cutEntryBytesHeld(), static_cast<int64_t>(sound.size()) - 10);
    EXPECT_EQ(cut.hog.cutEntrySize(), static_cast<int64_t>(sound.size()));
}

TEST(HogRead, GalleryTestLooksAtTheFilesOwnName)
{
    struct Case {
        const char* path;
        bool gallery;
    };
    const Case cases[] = {
        {"C:\\GAMES\\SPACE.TKG", true},
        {"space.tkg", true},
        {"C:\\GAMES\\SPACE.TKGX", true},
        {"/home/u/.local/share/tarkun/space.tkg", true},
        {"/home/u/.local/share/tarkun/space.hog", false},
        {"/g/my.tkg/space.hog", false},
        {"/g/.TKG", true},
        {"/g/notkg", false},
    };
    RecordingFeedback fb;
    HogArchive hog(fb); // one object: its flag goes from case to case
    for (const auto& c : cases) {
        hog.setFile(c.path); // the file is missing; the flag is set first
        hog.analyse();
        EXPECT_EQ(hog.isGallery(), c.gallery) << c.path;
    }
}

} // namespace
} // namespace tarkun::test
