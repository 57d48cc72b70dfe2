#include "gui/common/InstalledGameData.h"

#include "settings/Settings.h"

#include <memory>

namespace tarkun::gui {

namespace {

std::shared_ptr<const GameData>& current()
{
    static std::shared_ptr<const GameData> data;
    return data;
}

} // namespace

void findInstalledGameData(const Settings& settings)
{
    auto data = std::make_shared<GameData>(
        GameData::find(gameDataSearch({}, {settings.descent1Data, settings.descent2Data})));
    current() = data->any() ? std::shared_ptr<const GameData>(data) : nullptr;
}

const GameData* installedGameData()
{
    return current().get();
}

EntryReader installedGameReader()
{
    std::shared_ptr<const GameData> data = current();
    if (!data)
        return {};
    return [data](const std::string& name) { return data->read(name); };
}

} // namespace tarkun::gui
