#include "cli/CliSupport.h"

int main(int argc, char** argv)
{
    return tarkun::cli::RunCli(std::vector<std::string>(argv, argv + argc));
}
