#include "cli/GameDataOption.h"

#include "settings/Settings.h"

namespace tarkun::cli {

GameData gameDataFor(const CliArgs& args)
{
    std::vector<std::string> given;
    for (const auto& [name, value] : args.options)
        if (name == "--game-data") {
            if (value.empty())
                throw UsageError("--game-data needs a folder");
            given.push_back(value);
        }
    Settings settings;
    settings.loadSettings();
    return GameData::find(gameDataSearch(given, {settings.descent1Data, settings.descent2Data}));
}

} // namespace tarkun::cli
