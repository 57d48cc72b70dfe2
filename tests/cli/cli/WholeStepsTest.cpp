// Commands of more than one step (store a briefing's text, add --replace, the Briefing
// Wizard's store) with the disk failing at each write in turn: whatever step fails, the old
// entry stays live and the one read under its name, no interim entry is left live, and the
// failure is reported.

#include "briefing/codec/TxbEntry.h"
#include "cli/CliSupport.h"
#include "common/File.h"
#include "hog/HogArchive.h"
#include "mission/BriefingGenerator.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace tarkun::test {
namespace {

struct Outcome {
    std::string firstBytes;       // the bytes of the first live entry of the name
    std::set<std::string> live;   // every live entry's name
};

Outcome outcomeOf(const std::string& path, const std::string& name)
{
    Outcome o;
    SilentFeedback quiet;
    HogArchive hog(quiet);
    EXPECT_TRUE(hog.openHog(path));
    const std::string bytes = readFile(path);
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (e.name.empty() || e.name[0] == StaleMarker)
            continue;
        if (o.live.insert(e.name).second && e.name == name)
            o.firstBytes = bytes.substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size));
    }
    return o;
}

TEST(WholeSteps, AFailureAtAnyStepLeavesTheOldEntryLive)
{
    TempDir dir;
    const std::string hog = dir.file("MYMSN.HOG");
    const std::string text = dir.file("MYMSN.TXB");
    writeFile(text, "new text\r\n");
    const std::string start = hogBytes({{"LEVEL01.RL2", "L1"}, {"MYMSN.TXB", "old"}});
    struct Case {
        const char* what;
        std::function<bool()> run; // true: the command says it succeeded
    };
    const Case cases[] = {
        {"txb store", [&] {
             RecordingFeedback fb;
             HogArchive archive(fb);
             return archive.openHog(hog) && storeTxbText(archive, "MYMSN.TXB", "new text\r\n") && fb.messages.empty();
         }},
        {"txb encode", [&] { return cli::runCli({"tarkun-cli", "txb", "encode", hog, "MYMSN.TXB", text}) == 0; }},
        {"add --replace", [&] { return cli::runCli({"tarkun-cli", "add", hog, text, "--replace"}) == 0; }},
        {"wizard store", [&] {
             RecordingFeedback fb;
             fb.answers = {true};
             HogArchive archive(fb);
             return archive.openHog(hog) && storeBriefing(archive, "MYMSN.TXB", "new text\r\n", fb) == BriefingStore::Stored;
         }},
    };
    for (const Case& c : cases) {
        bool finished = false;
        for (int failAt = 1; failAt < 40 && !finished; ++failAt) {
            SCOPED_TRACE(std::string(c.what) + ", write " + std::to_string(failAt) + " fails");
            writeFile(hog, start);
            int writes = 0;
            setWriteFault([&](const std::string& path, int64_t, size_t) {
                return path == hog && ++writes == failAt ? EIO : 0;
            });
            const bool ok = c.run();
            setWriteFault({});
            finished = writes < failAt; // no write failed: every step has been tried
            EXPECT_EQ(ok, finished);
            const Outcome o = outcomeOf(hog, "MYMSN.TXB");
            EXPECT_EQ(o.live, (std::set<std::string>{"LEVEL01.RL2", "MYMSN.TXB"}));
            if (ok)
                EXPECT_NE(o.firstBytes, "old");
            else
                EXPECT_EQ(o.firstBytes, "old");
        }
        EXPECT_TRUE(finished) << c.what;
    }
}

} // namespace
} // namespace tarkun::test
