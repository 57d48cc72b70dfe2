#include "inspect/CustomDescription.h"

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
            out += ", ... (" + std::to_string(numbers.size() - 20) + " more)";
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

} // namespace

bool describeCustomData(const std::string& name, const std::string& bytes, CustomDescription& out)
{
    const std::string ext = extensionOf(name);
    out = {};
    if (ext == "POG") {
        const PogFile pog = readPog(bytes);
        out.kind = "Texture replacements";
        out.format = "\"" + pog.signature + "\" version " + std::to_string(pog.version);
        out.textures = pog.textures;
        ReplacementRow row{"Textures", {}};
        for (const PogTexture& t : pog.textures)
            row.numbers.push_back(t.index);
        out.rows.push_back(std::move(row));
        if (!pog.accepted)
            out.problem = "not DPOG version 1: the game ignores this file";
        else if (!pog.damage.empty())
            out.problem = pog.damage;
        else if (!pog.faults.empty())
            out.problem = joined(pog.faults);
        return true;
    }
    if (ext != "HXM" && ext != "HAM")
        return false;
    const bool hxm = ext == "HXM";
    const bool signature = bytes.compare(0, 4, "XHAM") == 0;
    const RobotData d = hxm ? readHxm(bytes) : readMissionHam(bytes, signature);
    out.kind = hxm ? "Robot replacements" : "Mission robots";
    out.adds = !hxm;
    out.format = hxm || signature ? "\"" + d.signature + "\" version " + std::to_string(d.version)
                                  : std::string("no signature, as an xname mission's");
    std::vector<uint32_t> models;
    for (const RobotModel& m : d.models)
        models.push_back(m.index);
    out.rows = {{"Robots", d.robots}, {"Joints", d.joints}, {"Models", models}};
    if (hxm)
        out.rows.push_back({"Object bitmaps", unsignedOf(d.objBitmaps)});
    if (hxm)
        out.rows.push_back({"Object bitmap pointers", d.objBitmapPtrs});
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
    const std::string ext = extensionOf(entry.name);
    if (ext != "POG" && ext != "HXM" && ext != "HAM")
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
    lines.push_back(d.kind + " (" + d.format + "):");
    lines.push_back("");
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-24s %6s  %s", "What", "Count", d.adds ? "Numbers added" : "Numbers replaced");
    lines.push_back(buf);
    for (const ReplacementRow& row : d.rows) {
        std::snprintf(buf, sizeof buf, "%-24s %6zu", row.what.c_str(), row.numbers.size());
        lines.push_back(row.numbers.empty() ? std::string(buf) : buf + ("  " + numberList(row.numbers)));
    }
    if (!d.textures.empty()) {
        lines.push_back("");
        std::snprintf(buf, sizeof buf, "%-8s %-8s %s", "Texture", "Name", "Size");
        lines.push_back(buf);
        for (const PogTexture& t : d.textures) {
            std::snprintf(buf, sizeof buf, "%-8u %-8s %d x %d", static_cast<unsigned>(t.index), t.name.c_str(), t.width,
                          t.height);
            lines.push_back(buf);
        }
    }
    if (!d.problem.empty()) {
        lines.push_back("");
        lines.push_back("Problem: " + d.problem + ".");
    }
    return lines;
}

} // namespace tarkun
