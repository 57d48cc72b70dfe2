#include "cli/CliSupport.h"

namespace tarkun::cli {

void RegisterMissionCommands(TCommandTable&)
{
}

} // namespace tarkun::cli
