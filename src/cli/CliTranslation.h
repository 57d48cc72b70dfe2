#pragma once
// The core's messages in the user's language on the command line: the window's compiled
// catalogue (share/tarkun/translations/tarkun_LANG.qm), read without Qt when a message is
// first shown.

#include <string>

namespace tarkun::cli {

// Chooses the catalogue by LC_ALL, LC_MESSAGES or LANG, looked for beside the program
// (programPath/../share/tarkun/translations, as built and as installed) and then in the
// installed data folder. English needs none.
void installCliTranslation(const std::string& programPath);

} // namespace tarkun::cli
