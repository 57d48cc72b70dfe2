#include "cli/CliSupport.h"

namespace tarkun::cli {

void RegisterHogCommands(TCommandTable&)
{
}

} // namespace tarkun::cli
