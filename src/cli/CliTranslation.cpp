#include "cli/CliTranslation.h"

#include "common/QmCatalogue.h"
#include "common/UserText.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef TARKUN_DATADIR
#define TARKUN_DATADIR "/usr/local/share/tarkun"
#endif

namespace tarkun::cli {

namespace {

std::string language;
std::string programFolder;

const QmCatalogue& catalogue()
{
    static QmCatalogue loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string file = "tarkun_" + language + ".qm";
        for (const std::string& folder : {programFolder + "/../share/tarkun/translations",
                                          std::string(TARKUN_DATADIR) + "/translations"})
            if (loaded.load(folder + "/" + file))
                return;
    });
    return loaded;
}

std::string translateCore(const char* id, const char* english)
{
    return catalogue().translate(id, english);
}

} // namespace

void installCliTranslation(const std::string& programPath)
{
    language = messageLanguage();
    if (language.empty())
        return;
    std::error_code error;
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error)
        program = programPath;
    programFolder = program.parent_path().string();
    setTextTranslator(&translateCore);
}

} // namespace tarkun::cli
