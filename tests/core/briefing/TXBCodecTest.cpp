#include "briefing/ObjectCodes.h"
#include "briefing/TTXBConverter.h"
#include "briefing/TXBCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarkun {
namespace {

// Taking ints lets the tests write zero bytes and values above 0x7F, where a plain C string would
// end at the first zero.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The byte-at-a-time forms the block code must match.
std::string EncodeOneByOne(const std::string& plain)
{
    std::string out;
    for (unsigned char c : plain)
        out += TXBEncodeChar(c);
    return out;
}

std::string DecodeOneByOne(const std::string& encoded)
{
    std::string out;
    for (unsigned char c : encoded) {
        const uint8_t d = TXBDecodeChar(c);
        if (d == 0x0A)
            out.push_back('\r');
        out.push_back(static_cast<char>(d));
    }
    return out;
}

// Gauge values the byte-at-a-time loop shows, consecutive repeats folded.
std::vector<int> ProgressOneByOne(int64_t first, int64_t last, int64_t total)
{
    std::vector<int> values;
    for (int64_t k = first; k <= last; ++k) {
        const int v = static_cast<int>(std::floor(static_cast<double>(k) * 100.0 / static_cast<double>(total) + 0.5));
        if (values.empty() || values.back() != v)
            values.push_back(v);
    }
    return values;
}

std::string RandomBytes(size_t n, uint32_t seed, bool manySpecials)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    const int specials[] = {0x00, 0x0A, 0x0D, 0x6B, 0x8F, 0xA7, 0xAA, 0xB6};
    for (auto& c : s) {
        const uint32_t r = gen();
        if (manySpecials && r % 5 == 0)
            c = static_cast<char>(specials[(r >> 8) % 8]);
        else
            c = static_cast<char>(r >> 16);
    }
    return s;
}

TEST(TXBTable, FollowsTheRuleExceptForLineFeedAndCarriageReturn)
{
    for (int p = 0; p < 256; ++p) {
        // The rule is an XOR with 0xA7, then a rotation right by two bits: 'A' is 0x41, becomes
        // 0xE6 and ends as 0xB9. It would send line feed to 0x6B and carriage return to 0xAA, but
        // the table overrides both, which leaves those two values without a plain byte.
        const unsigned q = static_cast<unsigned>(p) ^ 0xA7u;
        const unsigned rule = ((q >> 2) | (q << 6)) & 0xFFu;
        const unsigned expected = p == 0x0A ? 0x0A : p == 0x0D ? 0x00 : rule;
        EXPECT_EQ(TXBTable[static_cast<size_t>(p)], expected) << "p=" << p;
    }
    EXPECT_EQ(TXBTable[0x00], 0xE9);
    EXPECT_EQ(TXBTable['A'], 0xB9);
    EXPECT_EQ(TXBTable['a'], 0xB1);
    EXPECT_EQ(TXBTable['$'], 0xE0);
}

TEST(TXBCodec, EncodesTheDocumentedExamples)
{
    struct Case {
        std::string plain, encoded;
    } cases[] = {
        {"abc", Bytes({0xB1, 0x71, 0x31})},
        {"$S1", Bytes({0xE0, 0x3D, 0xA5})},
        {"A\r\nB", Bytes({0xB9, 0x0A, 0x79})},
        {Bytes({0x8F}), Bytes({0x0A})},
        {Bytes({0xA7}), Bytes({0x00})},
        {"\r\r", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeTXB(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(EncodeOneByOne(c.plain), c.encoded) << c.plain;
    }
}

TEST(TXBCodec, DecodesTheIrregularValuesBySearchOrder)
{
    struct Case {
        int encoded;
        std::string plain;
    } cases[] = {
        {0x00, "\r"}, {0x0A, "\r\n"}, {0x6B, std::string(1, '\0')}, {0xAA, std::string(1, '\0')},
        {0xE9, std::string(1, '\0')}, {0xB9, "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTXB(Bytes({c.encoded})), c.plain) << c.encoded;
    EXPECT_EQ(TXBDecodeChar(0x00), 0x0D);
    EXPECT_EQ(TXBDecodeChar(0x0A), 0x0A);

    // 0x8F comes back as a line break; 0xA7 as a lone carriage return that encoding drops.
    EXPECT_EQ(DecodeTXB(EncodeTXB(Bytes({0x8F}))), "\r\n");
    EXPECT_EQ(DecodeTXB(EncodeTXB(Bytes({0xA7}))), "\r");
    EXPECT_EQ(EncodeTXB(DecodeTXB(EncodeTXB(Bytes({0xA7})))), "");
}

TEST(TXBCodec, EveryEncodedByteOutsideTheIrregularOnesSurvivesARoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one = Bytes({b});
        if (b == 0x00 || b == 0x6B || b == 0xAA) {
            EXPECT_NE(EncodeTXB(DecodeTXB(one)), one) << b;
            continue;
        }
        EXPECT_EQ(EncodeTXB(DecodeTXB(one)), one) << b;
    }
    // A long entry free of the three irregular bytes comes back byte for byte.
    std::string entry = RandomBytes(300000, 7, true);
    for (auto& c : entry)
        if (c == '\0' || c == '\x6B' || c == '\xAA')
            c = 'x';
    EXPECT_EQ(EncodeTXB(DecodeTXB(entry)), entry);
}

TEST(TXBCodec, BlocksMatchTheByteAtATimeFormAtEveryLengthAndAlignment)
{
    const std::string data = RandomBytes(4096, 11, true);
    for (size_t offset = 0; offset < 17; ++offset) {
        for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1000u}) {
            const std::string slice = data.substr(offset, length);
            ASSERT_EQ(EncodeTXB(slice), EncodeOneByOne(slice)) << offset << "+" << length;
            ASSERT_EQ(DecodeTXB(slice), DecodeOneByOne(slice)) << offset << "+" << length;
        }
    }
    // Line breaks packed densely: several to a 16-byte chunk, runs of them, and none.
    std::mt19937 gen(5);
    std::string dense(5000, 'x');
    for (auto& c : dense)
        c = "\n\r\0xyz"[gen() % (gen() % 2 ? 2 : 6)];
    for (size_t offset : {0u, 3u, 16u})
        for (size_t length : {32u, 33u, 48u, 4000u}) {
            const std::string slice = dense.substr(offset, length);
            EXPECT_EQ(EncodeTXB(slice), EncodeOneByOne(slice)) << offset << "+" << length;
            EXPECT_EQ(DecodeTXB(slice), DecodeOneByOne(slice)) << offset << "+" << length;
        }
    for (bool specials : {false, true}) {
        const std::string big = RandomBytes(1 << 20, specials ? 3 : 5, specials);
        EXPECT_EQ(EncodeTXB(big), EncodeOneByOne(big));
        EXPECT_EQ(DecodeTXB(big), DecodeOneByOne(big));
    }
}

TEST(TXBCodec, StripMarksRemovesOnlyPilcrows)
{
    EXPECT_EQ(StripMarks("\xB6$S1\xB6\xB6 x\xB7"), "$S1 x\xB7");
    EXPECT_EQ(StripMarks(""), "");
}

class TXBStreamTest : public ::testing::Test {
protected:
    test::TTempDir dir;
    // A source file with `before` filler bytes ahead of data, positioned at the data.
    TFile Source(const std::string& data, size_t before = 0)
    {
        const std::string path = dir.File("source");
        test::WriteFile(path, std::string(before, 'z') + data + "TAIL");
        TFile f(path, TFile::Mode::Read);
        f.Seek(static_cast<int64_t>(before));
        return f;
    }
    TFile Dest(const std::string& existing = "")
    {
        const std::string path = dir.File("dest");
        test::WriteFile(path, existing);
        TFile f(path, TFile::Mode::ReadWrite);
        f.SeekEnd();
        return f;
    }
    std::string DestBytes() { return test::ReadFile(dir.File("dest")); }
};

TEST_F(TXBStreamTest, DecodeConsumesCountBytesAndReportsTheByteAtATimeProgress)
{
    for (size_t count : {0u, 1u, 3u, 8u, 199u, 200u, 70001u, 300017u}) {
        const std::string data = RandomBytes(count, static_cast<uint32_t>(count), true);
        TFile source = Source(data, 5);
        TFile dest = Dest("kept");
        test::TRecordingFeedback feedback;
        DecodeTXBStream(source, dest, static_cast<int64_t>(count), feedback);
        EXPECT_EQ(source.Position(), static_cast<int64_t>(5 + count));
        EXPECT_EQ(dest.Position(), dest.Size());
        dest.Close();
        EXPECT_EQ(DestBytes(), "kept" + DecodeOneByOne(data)) << count;
        EXPECT_EQ(feedback.GaugePositions, ProgressOneByOne(1, static_cast<int64_t>(count), static_cast<int64_t>(count)))
            << count;
        EXPECT_EQ(feedback.GaugeShown, (std::vector<bool>{true, false}));
        EXPECT_EQ(feedback.EventRuns, 1);
    }
}

TEST_F(TXBStreamTest, EncodeProgressIsTheSourcePositionOverItsEnd)
{
    for (size_t before : {0u, 40u}) {
        for (size_t count : {0u, 1u, 8u, 333u, 140000u}) {
            const std::string data = RandomBytes(count, static_cast<uint32_t>(count + before), true);
            TFile source = Source(data, before);
            TFile dest = Dest();
            test::TRecordingFeedback gauge;
            EncodeTXBStream(source, dest, static_cast<int64_t>(count), &gauge);
            EXPECT_EQ(source.Position(), static_cast<int64_t>(before + count));
            dest.Close();
            EXPECT_EQ(DestBytes(), EncodeOneByOne(data));
            const auto end = static_cast<int64_t>(before + count);
            EXPECT_EQ(gauge.GaugePositions, ProgressOneByOne(static_cast<int64_t>(before) + 1, end, end))
                << before << "+" << count;
            EXPECT_TRUE(gauge.GaugeShown.empty()); // never shows or hides the panel
        }
    }
    // Without a shown gauge nothing is reported.
    TFile source = Source("abc");
    TFile dest = Dest();
    EncodeTXBStream(source, dest, 3, nullptr);
    dest.Close();
    EXPECT_EQ(DestBytes(), Bytes({0xB1, 0x71, 0x31}));
}

TEST_F(TXBStreamTest, ShortSourceKeepsWhatWasThereFailsAndHidesTheGauge)
{
    TFile source = Source("");
    source.SeekEnd();
    source.Seek(source.Size() - 4); // "TAIL" is all that is left
    TFile dest = Dest();
    test::TRecordingFeedback feedback;
    EXPECT_THROW(DecodeTXBStream(source, dest, 100, feedback), TFileError);
    EXPECT_EQ(feedback.GaugeShown, (std::vector<bool>{true, false}));
    dest.Close();
    EXPECT_EQ(DestBytes(), DecodeOneByOne("TAIL"));

    TFile source2 = Source("ab");
    TFile dest2 = Dest();
    EXPECT_THROW(EncodeTXBStream(source2, dest2, 100, nullptr), TFileError);
}

TEST_F(TXBStreamTest, ConverterMovesOnlyTheGivenProgress)
{
    struct Bar : TProgressSink {
        std::vector<int> Positions;
        void SetPosition(int p) override { Positions.push_back(p); }
    } bar;
    const std::string data = RandomBytes(1000, 9, true);
    TFile source = Source(data);
    std::string text = "x";
    TTXBConverter().Decode(source, text, &bar, 1000);
    EXPECT_EQ(text, "x" + DecodeOneByOne(data));
    EXPECT_EQ(bar.Positions, ProgressOneByOne(1, 1000, 1000));

    TFile source2 = Source(data);
    TFile dest = Dest();
    TTXBConverter().Decode(source2, dest, nullptr, 10);
    dest.Close();
    EXPECT_EQ(DestBytes(), DecodeOneByOne(data.substr(0, 10)));
}

TEST(ObjectCodes, HoldTheFortyRowsInPaletteOrder)
{
    ASSERT_EQ(ObjectCodes.size(), 40u);
    EXPECT_EQ(ObjectCodes[0].Description, "Animation of exit door opening");
    EXPECT_EQ(ObjectCodes[0].Code, "$Ndoor13");
    EXPECT_EQ(ObjectCodes[10].Code, "$S#\n$D1 end01.pcx 0 3 20 22 257 177\n$Zend01.pcx");
    EXPECT_EQ(ObjectCodes[15].Description, "");
    EXPECT_EQ(ObjectCodes[16].Description, "Descent II robots:");
    EXPECT_EQ(ObjectCodes[16].Code, "");
    EXPECT_EQ(ObjectCodes[39].Description, "Spider Spawn");
    EXPECT_EQ(ObjectCodes[39].Code, "$RQ");
}

} // namespace
} // namespace tarkun
