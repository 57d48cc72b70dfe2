#pragma once
// tarkun-cli run inside the test process (the test links the cli library), with what it
// writes to stdout and stderr collected.

#include "cli/CliSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarkun::test {

inline RunResult runCliInProcess(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"tarkun-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    RunResult result;
    result.code = cli::runCli(argv);
    result.out = ::testing::internal::GetCapturedStdout();
    result.err = ::testing::internal::GetCapturedStderr();
    return result;
}

} // namespace tarkun::test
