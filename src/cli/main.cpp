#include "cli/CliSupport.h"
#include "cli/CliTranslation.h"

int main(int argc, char** argv)
{
    tarkun::cli::installCliTranslation(argc > 0 ? argv[0] : "");
    return tarkun::cli::runCli(std::vector<std::string>(argv, argv + argc));
}
