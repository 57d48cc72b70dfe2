#include "briefing/codec/ObjectCodes.h"
#include "briefing/codec/TxbConverter.h"
#include "briefing/codec/TxbCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarkun {
namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The byte-at-a-time forms the block code must match.
std::string encodeOneByOne(const std::string& plain)
{
    std::string out;
    for (unsigned char c : plain)
        out += txbEncodeChar(c);
    return out;
}

std::string decodeOneByOne(const std::string& encoded)
{
    std::string out;
    for (unsigned char c : encoded) {
        const uint8_t d = txbDecodeChar(c);
        if (d == 0x0A)
            out.push_back('\r');
        out.push_back(static_cast<char>(d));
    }
    return out;
}

// Gauge values the byte-at-a-time loop shows, consecutive repeats folded.
std::vector<int> progressOneByOne(int64_t first, int64_t last, int64_t total)
{
    std::vector<int> values;
    for (int64_t k = first; k <= last; ++k) {
        const int v = static_cast<int>(std::floor(static_cast<double>(k) * 100.0 / static_cast<double>(total) + 0.5));
        if (values.empty() || values.back() != v)
            values.push_back(v);
    }
    return values;
}

std::string randomBytes(size_t n, uint32_t seed, bool manySpecials)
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

TEST(TxbTable, FollowsTheRuleExceptForLineFeedAndCarriageReturn)
{
    for (int p = 0; p < 256; ++p) {
        const unsigned q = static_cast<unsigned>(p) ^ 0xA7u;
        const unsigned rule = ((q >> 2) | (q << 6)) & 0xFFu;
        const unsigned expected = p == 0x0A ? 0x0A : p == 0x0D ? 0x00 : rule;
        EXPECT_EQ(TxbTable[static_cast<size_t>(p)], expected) << "p=" << p;
    }
    EXPECT_EQ(TxbTable[0x00], 0xE9);
    EXPECT_EQ(TxbTable['A'], 0xB9);
    EXPECT_EQ(TxbTable['a'], 0xB1);
    EXPECT_EQ(TxbTable['$'], 0xE0);
}

TEST(TxbCodec, EncodesTheDocumentedExamples)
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
        EXPECT_EQ(encodeTxb(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(encodeOneByOne(c.plain), c.encoded) << c.plain;
    }
}

TEST(TxbCodec, DecodesTheIrregularValuesBySearchOrder)
{
    struct Case {
        int encoded;
        std::string plain;
    } cases[] = {
        {0x00, "\r"}, {0x0A, "\r\n"}, {0x6B, std::string(1, '\0')}, {0xAA, std::string(1, '\0')},
        {0xE9, std::string(1, '\0')}, {0xB9, "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTxb(Bytes({c.encoded})), c.plain) << c.encoded;
    EXPECT_EQ(txbDecodeChar(0x00), 0x0D);
    EXPECT_EQ(txbDecodeChar(0x0A), 0x0A);

    // 0x8F comes back as a line break; 0xA7 as a lone carriage return that encoding drops.
    EXPECT_EQ(decodeTxb(encodeTxb(Bytes({0x8F}))), "\r\n");
    EXPECT_EQ(decodeTxb(encodeTxb(Bytes({0xA7}))), "\r");
    EXPECT_EQ(encodeTxb(decodeTxb(encodeTxb(Bytes({0xA7})))), "");
}

TEST(TxbCodec, EveryEncodedByteOutsideTheIrregularOnesSurvivesARoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one = Bytes({b});
        if (b == 0x00 || b == 0x6B || b == 0xAA) {
            EXPECT_NE(encodeTxb(decodeTxb(one)), one) << b;
            continue;
        }
        EXPECT_EQ(encodeTxb(decodeTxb(one)), one) << b;
    }
    // A long entry free of the three irregular bytes comes back byte for byte.
    std::string entry = randomBytes(300000, 7, true);
    for (auto& c : entry)
        if (c == '\0' || c == '\x6B' || c == '\xAA')
            c = 'x';
    EXPECT_EQ(encodeTxb(decodeTxb(entry)), entry);
}

TEST(TxbCodec, BlocksMatchTheByteAtATimeFormAtEveryLengthAndAlignment)
{
    const std::string data = randomBytes(4096, 11, true);
    for (size_t offset = 0; offset < 17; ++offset) {
        for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1000u}) {
            const std::string slice = data.substr(offset, length);
            ASSERT_EQ(encodeTxb(slice), encodeOneByOne(slice)) << offset << "+" << length;
            ASSERT_EQ(decodeTxb(slice), decodeOneByOne(slice)) << offset << "+" << length;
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
            EXPECT_EQ(encodeTxb(slice), encodeOneByOne(slice)) << offset << "+" << length;
            EXPECT_EQ(decodeTxb(slice), decodeOneByOne(slice)) << offset << "+" << length;
        }
    for (bool specials : {false, true}) {
        const std::string big = randomBytes(1 << 20, specials ? 3 : 5, specials);
        EXPECT_EQ(encodeTxb(big), encodeOneByOne(big));
        EXPECT_EQ(decodeTxb(big), decodeOneByOne(big));
    }
}

TEST(TxbCodec, StripMarksRemovesOnlyPilcrows)
{
    EXPECT_EQ(withoutMarks("\xB6$S1\xB6\xB6 x\xB7"), "$S1 x\xB7");
    EXPECT_EQ(withoutMarks(""), "");
}

class TxbStreamTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // A source file with `before` filler bytes ahead of data, positioned at the data.
    File source(const std::string& data, size_t before = 0)
    {
        const std::string path = dir.file("source");
        test::writeFile(path, std::string(before, 'z') + data + "TAIL");
        File f(path, File::Mode::Read);
        f.seek(static_cast<int64_t>(before));
        return f;
    }
    File dest(const std::string& existing = "")
    {
        const std::string path = dir.file("dest");
        test::writeFile(path, existing);
        File f(path, File::Mode::ReadWrite);
        f.seek(f.size());
        return f;
    }
    std::string destBytes() { return test::readFile(dir.file("dest")); }
};

TEST_F(TxbStreamTest, DecodeConsumesCountBytesAndReportsTheByteAtATimeProgress)
{
    for (size_t count : {0u, 1u, 3u, 8u, 199u, 200u, 70001u, 300017u}) {
        const std::string data = randomBytes(count, static_cast<uint32_t>(count), true);
        File source = this->source(data, 5);
        File dest = this->dest("kept");
        test::RecordingFeedback feedback;
        decodeTxbStream(source, dest, static_cast<int64_t>(count), feedback);
        EXPECT_EQ(source.position(), static_cast<int64_t>(5 + count));
        EXPECT_EQ(dest.position(), dest.size());
        dest.close();
        EXPECT_EQ(destBytes(), "kept" + decodeOneByOne(data)) << count;
        EXPECT_EQ(feedback.gaugePositions, progressOneByOne(1, static_cast<int64_t>(count), static_cast<int64_t>(count)))
            << count;
        EXPECT_EQ(feedback.gaugeShown, (std::vector<bool>{true, false}));
        EXPECT_EQ(feedback.eventRuns, 1);
    }
}

TEST_F(TxbStreamTest, EncodeProgressIsTheSourcePositionOverItsEnd)
{
    for (size_t before : {0u, 40u}) {
        for (size_t count : {0u, 1u, 8u, 333u, 140000u}) {
            const std::string data = randomBytes(count, static_cast<uint32_t>(count + before), true);
            File source = this->source(data, before);
            File dest = this->dest();
            test::RecordingFeedback gauge;
            encodeTxbStream(source, dest, static_cast<int64_t>(count), &gauge);
            EXPECT_EQ(source.position(), static_cast<int64_t>(before + count));
            dest.close();
            EXPECT_EQ(destBytes(), encodeOneByOne(data));
            const auto end = static_cast<int64_t>(before + count);
            EXPECT_EQ(gauge.gaugePositions, progressOneByOne(static_cast<int64_t>(before) + 1, end, end))
                << before << "+" << count;
            EXPECT_TRUE(gauge.gaugeShown.empty()); // never shows or hides the panel
        }
    }
    // Without a shown gauge nothing is reported.
    File source = this->source("abc");
    File dest = this->dest();
    encodeTxbStream(source, dest, 3, nullptr);
    dest.close();
    EXPECT_EQ(destBytes(), Bytes({0xB1, 0x71, 0x31}));
}

TEST_F(TxbStreamTest, ShortSourceKeepsWhatWasThereFailsAndHidesTheGauge)
{
    File source = this->source("");
    source.seek(source.size() - 4); // "TAIL" is all that is left
    File dest = this->dest();
    test::RecordingFeedback feedback;
    EXPECT_THROW(decodeTxbStream(source, dest, 100, feedback), FileError);
    EXPECT_EQ(feedback.gaugeShown, (std::vector<bool>{true, false}));
    dest.close();
    EXPECT_EQ(destBytes(), decodeOneByOne("TAIL"));

    File source2 = this->source("ab");
    File dest2 = this->dest();
    EXPECT_THROW(encodeTxbStream(source2, dest2, 100, nullptr), FileError);
}

TEST_F(TxbStreamTest, ConverterMovesOnlyTheGivenProgress)
{
    struct Bar : ProgressSink {
        std::vector<int> positions;
        void setPosition(int p) override { positions.push_back(p); }
    } bar;
    const std::string data = randomBytes(1000, 9, true);
    File source = this->source(data);
    std::string text = "x";
    TxbConverter().Decode(source, text, &bar, 1000);
    EXPECT_EQ(text, "x" + decodeOneByOne(data));
    EXPECT_EQ(bar.positions, progressOneByOne(1, 1000, 1000));

    File source2 = this->source(data);
    File dest = this->dest();
    TxbConverter().Decode(source2, dest, nullptr, 10);
    dest.close();
    EXPECT_EQ(destBytes(), decodeOneByOne(data.substr(0, 10)));
}

TEST(ObjectCodes, HoldTheFortyRowsInPaletteOrder)
{
    ASSERT_EQ(ObjectCodes.size(), 40u);
    EXPECT_EQ(ObjectCodes[0].description, "Animation of exit door opening");
    EXPECT_EQ(ObjectCodes[0].code, "$Ndoor13");
    EXPECT_EQ(ObjectCodes[10].code, "$S#\n$D1 end01.pcx 0 3 20 22 257 177\n$Zend01.pcx");
    EXPECT_EQ(ObjectCodes[15].description, "");
    EXPECT_EQ(ObjectCodes[16].description, "Descent II robots:");
    EXPECT_EQ(ObjectCodes[16].code, "");
    EXPECT_EQ(ObjectCodes[39].description, "Spider Spawn");
    EXPECT_EQ(ObjectCodes[39].code, "$RQ");
}

} // namespace
} // namespace tarkun
