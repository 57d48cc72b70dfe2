#include "cli/CliSupport.h"

namespace tarkun::cli {

void RegisterBriefingCommands(TCommandTable&)
{
}

} // namespace tarkun::cli
