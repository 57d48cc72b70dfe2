// The program itself: --help and --version answer without any display.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string runProgram(const std::string& args, int* status)
{
    // No display and no platform: a program that needed one would fail here.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(TARKUN_BIN_DIR) +
                                "/tarkun " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe))
        out += buffer.data();
    *status = pipe ? ::pclose(pipe) : -1;
    return out;
}

TEST(ProgramTest, HelpAndVersionNeedNoDisplay)
{
    if (!std::filesystem::exists(std::string(TARKUN_BIN_DIR) + "/tarkun"))
        GTEST_SKIP() << "the program is not built";
    int status = -1;
    EXPECT_EQ(runProgram("--version", &status).rfind("tarkun ", 0), 0u);
    EXPECT_EQ(status, 0);
    const std::string help = runProgram("--help", &status);
    EXPECT_NE(help.find("Usage: tarkun [ARCHIVE]"), std::string::npos) << help;
    EXPECT_EQ(status, 0);
}

} // namespace
