// The settings file: loading any text, then saving and loading again gives the same record,
// and a second save gives the same file.

#include "FuzzSupport.h"

#include "common/TFile.h"
#include "settings/TSettings.h"

#include <cstdlib>

using namespace tarkun;

namespace {

bool SameFields(const TSettings& a, const TSettings& b)
{
    for (int n = 1; n <= 4; ++n)
        if (a.Last(n) != b.Last(n))
            return false;
    return a.LastDir == b.LastDir && a.EyeCandy == b.EyeCandy && a.DisplayFormat == b.DisplayFormat &&
           a.TXBTools == b.TXBTools && a.TXBNav == b.TXBNav && a.TXBObjects == b.TXBObjects &&
           a.MainFormPos == b.MainFormPos && a.TXBEdFormPos == b.TXBEdFormPos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput("TARKUN.INI", data, size);
    TSettings first;
    first.FilePath = path;
    first.LoadSettings();
    ParsePosition(first.MainFormPos);
    ParsePosition(first.TXBEdFormPos);
    first.SaveSettings();
    TSettings second;
    second.FilePath = path;
    second.LoadSettings();
    if (!SameFields(first, second))
        std::abort();
    // Saving what was just saved and read changes nothing in the file.
    const std::string saved = ReadWholeFile(path);
    second.SaveSettings();
    if (ReadWholeFile(path) != saved)
        std::abort();
    return 0;
}
