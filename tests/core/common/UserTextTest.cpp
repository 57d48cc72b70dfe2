// The core's texts: arguments put in one pass, a translator's format used when it gives one.

#include "common/UserText.h"

#include <cstring>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

TEST(UserText, ArgumentsInOnePass)
{
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {userText("t.a", "Cannot add %1: %2 files.").arg(std::string("A.TXT"), 250), "Cannot add A.TXT: 250 files."},
        {userText("t.b", "%2 before %1").arg("one", "two"), "two before one"},
        // An argument's own %2 stays, as does a placeholder with no argument and a lone %.
        {userText("t.c", "%1 and %2, %3 at 50%").arg("100%2", int64_t(-7)), "100%2 and -7, %3 at 50%"},
        {userText("t.d", "Sorting..."), "Sorting..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(UserText, TranslatorGivesTheFormat)
{
    setTextTranslator([](const char* id, const char*) -> std::string {
        return std::strcmp(id, "t.known") == 0 ? "%2 vor %1" : "";
    });
    const std::string known = userText("t.known", "%1 before %2").arg("a", "b");
    const std::string unknown = userText("t.other", "%1 before %2").arg("a", "b");
    setTextTranslator(nullptr);
    EXPECT_EQ(known, "b vor a");
    EXPECT_EQ(unknown, "a before b");
    EXPECT_EQ(userText("t.known", "%1 before %2").arg("a", "b"), "a before b");
}

} // namespace
} // namespace tarkun::test
