#include "cli/LevelJson.h"

#include "cli/CliSupport.h"
#include "inspect/EntryDescription.h"
#include "level/Level.h"
#include "picture/PictureFile.h"

#include <cstdio>

namespace tarkun::cli {

namespace {

std::string number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string levelObject(const Level& level)
{
    const LevelFigures f = levelFigures(level);
    std::string robots = "{";
    for (size_t i = 0; i < f.robotsByType.size(); ++i)
        robots += (i ? ", \"" : "\"") + std::to_string(f.robotsByType[i].first) + "\": " +
                  std::to_string(f.robotsByType[i].second);
    robots += "}";
    std::string j = "{";
    j += "\"game\": " + std::string(level.descent1 ? "1" : "2");
    j += ", \"version\": " + std::to_string(level.version);
    j += ", \"gameDataVersion\": " + std::to_string(level.gameVersion);
    j += ", \"palette\": " + (level.descent1 ? std::string("null") : jsonString(level.palette));
    j += ", \"name\": " + jsonString(level.levelName);
    j += ", \"segments\": " + std::to_string(level.segments.size());
    j += ", \"vertices\": " + std::to_string(level.vertices.size());
    j += ", \"walls\": " + std::to_string(level.walls.size());
    j += ", \"triggers\": " + std::to_string(level.triggers.size());
    j += ", \"objects\": " + std::to_string(level.objects.size());
    j += ", \"playerStarts\": " + std::to_string(f.players);
    j += ", \"coopStarts\": " + std::to_string(f.coopPlayers);
    j += ", \"robots\": " + std::to_string(f.robots);
    j += ", \"robotsByType\": " + robots;
    j += ", \"hostages\": " + std::to_string(f.hostages);
    j += ", \"keys\": " + std::to_string(f.keys);
    j += ", \"reactors\": " + std::to_string(f.reactors);
    j += ", \"powerups\": " + std::to_string(f.powerups);
    j += ", \"otherObjects\": " + std::to_string(f.others);
    j += ", \"robotGenerators\": " + std::to_string(f.robotGenerators);
    j += ", \"exits\": " + std::to_string(f.exits);
    j += ", \"secretExits\": " + std::to_string(f.secretExits);
    j += ", \"secretReturnSegment\": " + (level.descent1 || level.version < 6 ? std::string("null") : std::to_string(level.secretReturnSegment));
    j += ", \"size\": [" + number(f.sizeX) + ", " + number(f.sizeY) + ", " + number(f.sizeZ) + "]";
    j += "}";
    return j;
}

} // namespace

std::string levelJsonField(HogArchive& hog, int index)
{
    const HogEntry entry = hog.entry(index);
    if (previewKindOf(entry.name) != PreviewKind::Level)
        return {};
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    const LevelResult level = bytes ? readLevel(*bytes) : LevelResult{};
    if (level)
        return ", \"level\": " + levelObject(*level.level);
    return ", \"level\": {\"error\": " + jsonString(bytes ? level.error : error) + "}";
}

} // namespace tarkun::cli
