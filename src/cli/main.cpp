/*
 * Hands argv, program name included, to runCli and returns its result.
 */
#include "cli/CliSupport.h"

int main(int argc, char** argv)
{
    return tarkun::cli::runCli(std::vector<std::string>(argv, argv + argc));
}
