#include "briefing/codec/TxbCodec.h"
#include "common/File.h"
#include "hog/HogArchive.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace tarkun {
namespace {

const std::string DemoHog = TARKUN_BIN_DIR "/../share/demo.hog";
const std::string DemoMn2 = TARKUN_BIN_DIR "/../share/demo.mn2";
const std::string Samples = TARKUN_SOURCE_DIR "/samples";

// Puts a CR before every line feed without looking at what precedes it, so "a\r\n" would become
// "a\r\r\n". The samples must therefore use bare line feeds.
std::string crLf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Reads four little-endian bytes, highest first, so 08 00 00 00 gives 8. The caller makes sure
// that at + 3 is inside the string.
int32_t int32At(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

// The casts to uint8_t matter where char is signed: a byte such as 0xE9 would otherwise turn
// negative and set the upper bits.
uint16_t int16At(const std::string& s, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

TEST(DemoArchive, HoldsTheSampleFilesInTheirGameForms)
{
    ASSERT_TRUE(fileExists(DemoHog)) << "build the target tarkun_demo first";
    test::RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(DemoHog));
    EXPECT_TRUE(feedback.messages.empty());
    ASSERT_EQ(hog.entryCount(), 7);

    struct Want {
        const char* name;
        int code;
    } want[] = {{"README.TXT", 6},  {"DEMO.MN2", 0},    {"DEMO.TXB", 2},   {"DEMO.256", 9},
                {"LEVEL01.RL2", 0}, {"LEVEL02.RL2", 0}, {"DEMOPIC.PCX", 3}};
    test::TempDir dir;
    auto extract = [&](const std::string& name) {
        std::string path = dir.file(name);
        EXPECT_TRUE(hog.extractFile(name, path, false)) << name;
        return test::readFile(path);
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(hog.entry(i + 1).name, want[i].name);
        EXPECT_EQ(hog.entry(i + 1).typeCode, want[i].code) << want[i].name;
    }

    // Text files end their lines with CR LF; the mission file inside equals the one beside.
    EXPECT_EQ(extract("README.TXT"), crLf(test::readFile(Samples + "/readme.txt")));
    EXPECT_EQ(extract("DEMO.MN2"), crLf(test::readFile(Samples + "/demo.mn2")));
    EXPECT_EQ(test::readFile(DemoMn2), extract("DEMO.MN2"));

    // The briefing is stored encoded: single line feeds, and it decodes to the sample text.
    std::string txb = extract("DEMO.TXB");
    EXPECT_EQ(txb.find('\r'), std::string::npos);
    EXPECT_EQ(decodeTxb(txb), crLf(test::readFile(Samples + "/briefing.txt")));

    EXPECT_EQ(extract("DEMO.256").size(), 768u);

    // The stand-in levels carry the figures the properties view reads.
    for (auto [name, vertices, cubes] : {std::tuple{"LEVEL01.RL2", 8, 1}, std::tuple{"LEVEL02.RL2", 12, 2}}) {
        std::string level = extract(name);
        ASSERT_GT(level.size(), 40u);
        EXPECT_EQ(level.substr(0, 4), "LVLP");
        EXPECT_EQ(int32At(level, 4), 8);
        size_t mine = static_cast<size_t>(int32At(level, 8));
        ASSERT_LT(mine + 5, level.size());
        EXPECT_EQ(int16At(level, mine + 1), vertices) << name;
        EXPECT_EQ(int16At(level, mine + 3), cubes) << name;
    }

    // An 8-bit run-length PCX, 64 by 40, with its palette at the end.
    std::string pcx = extract("DEMOPIC.PCX");
    ASSERT_GT(pcx.size(), 128u + 769u);
    EXPECT_EQ(pcx[0], 10);
    EXPECT_EQ(pcx[2], 1);
    EXPECT_EQ(pcx[3], 8);
    EXPECT_EQ(int16At(pcx, 8), 63);
    EXPECT_EQ(int16At(pcx, 10), 39);
    EXPECT_EQ(pcx[pcx.size() - 769], 12);
}

} // namespace
} // namespace tarkun
