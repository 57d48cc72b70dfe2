// The settings file: loading any text, then saving and loading again gives the same record,
// and the file settles after one save.

#include "FuzzSupport.h"

#include "common/File.h"
#include "settings/Settings.h"

#include <cstdlib>

using namespace tarkun;

namespace {

bool sameFields(const Settings& a, const Settings& b)
{
    for (int n = 1; n <= 4; ++n)
        if (a.last(n) != b.last(n))
            return false;
    return a.lastDir == b.lastDir && a.eyeCandy == b.eyeCandy && a.displayFormat == b.displayFormat &&
           a.txbTools == b.txbTools && a.txbNav == b.txbNav && a.txbObjects == b.txbObjects &&
           a.mainFormPos == b.mainFormPos && a.txbEdFormPos == b.txbEdFormPos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeInput("TARKUN.INI", data, size);
    Settings first;
    first.filePath = path;
    first.loadSettings();
    parsePosition(first.mainFormPos);
    parsePosition(first.txbEdFormPos);
    first.saveSettings();
    const std::string saved = readWholeFile(path);
    Settings second;
    second.filePath = path;
    second.loadSettings();
    if (!sameFields(first, second))
        std::abort();
    // The file settles after one save: saving again changes no byte.
    second.saveSettings();
    if (readWholeFile(path) != saved)
        std::abort();
    return 0;
}
