// The settings file: loading any text, then saving and loading again gives the same record,
// and the file settles after a save or two.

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
    // Saving again settles: the file may be tidied once (an empty section name is dropped),
    // after that a save changes nothing.
    second.SaveSettings();
    const std::string saved = ReadWholeFile(path);
    second.SaveSettings();
    if (ReadWholeFile(path) != saved)
        std::abort();
    return 0;
}
