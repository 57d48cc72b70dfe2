#include "inspect/CustomDescription.h"

#include "common/NameCodec.h"
#include "common/UserText.h"
#include "hog/FileTypes.h"

#include <algorithm>
#include <cstdio>

namespace tarkun {

namespace {

std::string numberList(const std::vector<uint32_t>& numbers)
{
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i == 20) {
            out += userText("properties.custom.more", ", ... (%1 more)").inCodePage().arg(numbers.size() - 20);
            break;
        }
        out += (i ? ", " : "") + std::to_string(numbers[i]);
    }
    return out;
}

std::vector<uint32_t> unsignedOf(const std::vector<int32_t>& v)
{
    return std::vector<uint32_t>(v.begin(), v.end());
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "; " : "") + parts[i];
    return out;
}

bool isCustomData(PropertiesKind kind)
{
    return kind == PropertiesKind::TextureReplacements || kind == PropertiesKind::RobotReplacements ||
           kind == PropertiesKind::MissionRobots;
}

} // namespace

bool describeCustomData(const std::string& name, const std::string& bytes, CustomDescription& out)
{
    const PropertiesKind kind = propertiesKindOf(name);
    out = {};
    if (kind == PropertiesKind::TextureReplacements) {
        const PogFile pog = readPog(bytes);
        out.kind = userText("properties.custom.textures", "Texture replacements");
        out.format = userText("properties.custom.format", "\"%1\" version %2").inCodePage().arg(pog.signature, pog.version);
        out.textures = pog.textures;
        ReplacementRow row{userText("properties.custom.row.textures", "Textures"), {}};
        for (const PogTexture& t : pog.textures)
            row.numbers.push_back(t.index);
        out.rows.push_back(std::move(row));
        if (!pog.accepted)
            out.problem = userText("properties.custom.notdpog", "not DPOG version 1: the game ignores this file").inCodePage();
        else if (!pog.damage.empty())
            out.problem = pog.damage;
        else if (!pog.faults.empty())
            out.problem = joined(pog.faults);
        return true;
    }
    if (kind != PropertiesKind::RobotReplacements && kind != PropertiesKind::MissionRobots)
        return false;
    const bool hxm = kind == PropertiesKind::RobotReplacements;
    const bool signature = bytes.compare(0, 4, "XHAM") == 0;
    const RobotData d = hxm ? readHxm(bytes) : readMissionHam(bytes, signature);
    out.kind = hxm ? userText("properties.custom.robots", "Robot replacements")
                   : userText("properties.custom.missionrobots", "Mission robots");
    out.adds = !hxm;
    out.format = hxm || signature
                     ? userText("properties.custom.format", "\"%1\" version %2").inCodePage().arg(d.signature, d.version)
                     : userText("properties.custom.nosignature", "no signature, as an xname mission's").inCodePage().arg();
    std::vector<uint32_t> models;
    for (const RobotModel& m : d.models)
        models.push_back(m.index);
    out.rows = {{userText("properties.custom.row.robots", "Robots"), d.robots},
                {userText("properties.custom.row.joints", "Joints"), d.joints},
                {userText("properties.custom.row.models", "Models"), models}};
    if (hxm)
        out.rows.push_back({userText("properties.custom.row.bitmaps", "Object bitmaps"), unsignedOf(d.objBitmaps)});
    if (hxm)
        out.rows.push_back({userText("properties.custom.row.pointers", "Object bitmap pointers"), d.objBitmapPtrs});
    if (!d.fatal.empty())
        out.problem = joined(d.fatal);
    else if (!d.damage.empty())
        out.problem = d.damage;
    return true;
}

bool describeCustomEntry(HogArchive& hog, int index, CustomDescription& out)
{
    if (index < 1 || index > hog.entryCount())
        return false;
    const HogEntry entry = hog.entry(index);
    if (!isCustomData(propertiesKindOf(entry.name)))
        return false;
    std::optional<File> archive = hog.openEntry(entry);
    if (!archive)
        return false;
    std::string bytes(static_cast<size_t>(std::clamp<int32_t>(entry.size, 0, 32 << 20)), '\0');
    bytes.resize(archive->readAt(entry.offset, bytes.data(), bytes.size()));
    return describeCustomData(entry.name, bytes, out);
}

std::vector<std::string> customDescriptionLines(const CustomDescription& d)
{
    std::vector<std::string> lines;
    lines.push_back(userText("properties.custom.heading", "%1 (%2):").inCodePage().arg(utf8ToCp1252(d.kind), d.format));
    lines.push_back("");
    char buf[160];
    const std::string what = userText("properties.custom.what", "What").inCodePage();
    const std::string count = userText("properties.custom.count", "Count").inCodePage();
    const std::string numbers = d.adds ? userText("properties.custom.added", "Numbers added").inCodePage()
                                       : userText("properties.custom.replaced", "Numbers replaced").inCodePage();
    std::snprintf(buf, sizeof buf, "%-24s %6s  %s", what.c_str(), count.c_str(), numbers.c_str());
    lines.push_back(buf);
    for (const ReplacementRow& row : d.rows) {
        std::snprintf(buf, sizeof buf, "%-24s %6zu", utf8ToCp1252(row.what).c_str(), row.numbers.size());
        lines.push_back(row.numbers.empty() ? std::string(buf) : buf + ("  " + numberList(row.numbers)));
    }
    if (!d.textures.empty()) {
        lines.push_back("");
        const std::string texture = userText("properties.custom.texture", "Texture").inCodePage();
        const std::string name = userText("properties.custom.name", "Name").inCodePage();
        const std::string size = userText("properties.custom.size", "Size").inCodePage();
        std::snprintf(buf, sizeof buf, "%-8s %-8s %s", texture.c_str(), name.c_str(), size.c_str());
        lines.push_back(buf);
        for (const PogTexture& t : d.textures) {
            std::snprintf(buf, sizeof buf, "%-8u %-8s %d x %d", static_cast<unsigned>(t.index), t.name.c_str(), t.width,
                          t.height);
            lines.push_back(buf);
        }
    }
    if (!d.problem.empty()) {
        lines.push_back("");
        lines.push_back(userText("properties.custom.problem", "Problem: %1.").inCodePage().arg(d.problem));
    }
    return lines;
}

} // namespace tarkun
