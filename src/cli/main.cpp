#include "cli/CliSupport.h"
#include "cli/CliTranslation.h"
#include "common/LateClose.h"

int main(int argc, char** argv)
{
    // The program ends soon after a re-write: the replaced archive is closed by a process
    // that outlives it, not by a thread it would wait for at its end.
    tarkun::setLateClose(tarkun::LateClose::ChildProcess);
    tarkun::cli::installCliTranslation(argc > 0 ? argv[0] : "");
    return tarkun::cli::runCli(std::vector<std::string>(argv, argv + argc));
}
