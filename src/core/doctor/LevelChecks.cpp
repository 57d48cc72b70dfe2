#include "doctor/LevelChecks.h"

#include "briefing/codec/TxbEntry.h"
#include "common/UserText.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "picture/PictureFile.h"

#include <algorithm>
#include <cctype>

namespace tarkun {

namespace {

std::string trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// "key = value" lines: the value after the '=', or nothing.
bool keyValue(const std::string& line, const char* key, std::string& value)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    std::string k = trimmed(line.substr(0, eq));
    if (asciiLower(k) != key)
        return false;
    value = trimmed(line.substr(eq + 1));
    return true;
}

int leadingNumber(const std::string& s)
{
    int n = 0;
    size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n < 100000)
        n = n * 10 + (s[i++] - '0');
    return i == 0 ? -1 : n;
}

// A level line: the name up to a ';' or a blank.
std::string levelName(const std::string& line)
{
    std::string t = trimmed(line);
    const size_t cut = t.find_first_of("; \t");
    return cut == std::string::npos ? t : t.substr(0, cut);
}

class LevelDiagnosis {
public:
    explicit LevelDiagnosis(std::vector<Finding>& out) : out_(out) {}

    void add(Severity severity, const char* code, const std::string& entry, std::string message, std::string advice)
    {
        out_.push_back({severity, code, entry, entry, 0, std::move(message), std::move(advice)});
    }

    void check(const std::string& name, const Level& l)
    {
        const std::string what = userText("doctor.level.subject", "The level %1").inCodePage().arg(name);
        limits(name, l);
        const int segments = static_cast<int>(l.segments.size());
        const int textures = l.descent1 ? levellimits::TexturesDescent1 : levellimits::TexturesDescent2;
        int badTextures = 0;
        std::string firstBadTexture;
        for (int s = 0; s < segments; ++s) {
            const LevelSegment& seg = l.segments[static_cast<size_t>(s)];
            for (int side = 0; side < 6; ++side) {
                const std::string where = userText("doctor.level.side", "segment %1 side %2").inCodePage().arg(s, side);
                const int child = seg.children[side];
                if (child >= segments) {
                    add(Severity::Error, "level.link-missing", name,
                        userText("doctor.level.link-missing", "%1: %2 leads to segment %3, which does not exist (the level has %4).")
                            .inCodePage()
                            .arg(what, where, child, segments),
                        userText("doctor.level.link-missing.advice", "Join the side to an existing segment again in the level editor, or make it solid.")
                            .inCodePage());
                } else if (child >= 0) {
                    const LevelSegment& other = l.segments[static_cast<size_t>(child)];
                    if (std::find(other.children.begin(), other.children.end(), s) == other.children.end())
                        add(Severity::Warning, "level.one-way", name,
                            userText("doctor.level.one-way", "%1: %2 leads to segment %3, which does not lead back; the engine cuts the link at load and the side becomes solid.")
                                .inCodePage()
                                .arg(what, where, child),
                            userText("doctor.level.one-way.advice", "Join the two segments again in the level editor.")
                                .inCodePage());
                }
                const LevelSide& face = seg.sides[side];
                if (face.wall != NoWall) {
                    if (face.wall >= l.walls.size())
                        add(Severity::Error, "level.wall-missing", name,
                            userText("doctor.level.wall-missing", "%1: %2 names wall %3, but the level has %4 walls.")
                                .inCodePage()
                                .arg(what, where, face.wall, l.walls.size()),
                            userText("doctor.level.wall-missing.advice", "Remove the wall from the side and add it again in the level editor.")
                                .inCodePage());
                    else
                        orphanWall(name, l, s, side, face.wall);
                }
                if (face.textured) {
                    const bool bad = face.texture >= textures || (face.overlay & 0x3FFF) >= textures;
                    if (bad && badTextures++ == 0)
                        firstBadTexture = (face.overlay ? userText("doctor.level.texture.overlay", "%1 (texture %2, overlay %3)")
                                                        : userText("doctor.level.texture.at", "%1 (texture %2)"))
                                              .inCodePage()
                                              .arg(where, face.texture, face.overlay & 0x3FFF);
                }
            }
        }
        if (badTextures > 0)
            add(Severity::Warning, "level.texture", name,
                (l.descent1 ? userText("doctor.level.texture.descent1",
                                       "%1 has %2 side(s) with a texture number outside the game's %3, the first at "
                                       "%4; Descent I shows another texture there.")
                            : userText("doctor.level.texture",
                                       "%1 has %2 side(s) with a texture number outside the game's %3, the first at "
                                       "%4; Descent II drops the texture."))
                    .inCodePage()
                    .arg(what, badTextures, textures, firstBadTexture),
                userText("doctor.level.texture.advice", "Give those sides textures of the game in the level editor.")
                    .inCodePage());

        for (size_t i = 0; i < l.objects.size(); ++i)
            if (l.objects[i].segment >= segments)
                add(Severity::Warning, "level.object-segment", name,
                    userText("doctor.level.object-segment", "%1: object %2 lies in segment %3, which does not exist; the engine removes it.")
                        .inCodePage()
                        .arg(what, i, l.objects[i].segment),
                    userText("doctor.level.object-segment.advice", "Move the object into the level in the level editor.")
                        .inCodePage());

        for (size_t w = 0; w < l.walls.size(); ++w) {
            const uint8_t t = l.walls[w].trigger;
            if (t != NoTrigger && t >= l.triggers.size())
                add(Severity::Warning, "level.trigger-missing", name,
                    userText("doctor.level.trigger-missing", "%1: wall %2 names trigger %3, but the level has %4 triggers; the engine drops it.")
                        .inCodePage()
                        .arg(what, w, t, l.triggers.size()),
                    userText("doctor.level.trigger-missing.advice", "Add the trigger to the wall again in the level editor.")
                        .inCodePage());
        }
        for (size_t i = 0; i < l.triggers.size(); ++i)
            trigger(name, l, i);

        const LevelReactorTriggers& r = l.reactorTriggers;
        if (r.links > levellimits::WallsPerLink || r.links < 0)
            add(Severity::Warning, "level.reactor-links", name,
                userText("doctor.level.reactor-links", "%1's reactor opens %2 walls; the engine takes the first %3 and ignores the rest.")
                    .inCodePage()
                    .arg(what, r.links, levellimits::WallsPerLink),
                userText("doctor.level.reactor-links.advice", "Link at most 10 walls to the reactor.")
                    .inCodePage());
        for (int k = 0; k < std::clamp(r.links, 0, levellimits::WallsPerLink); ++k)
            if (r.segments[static_cast<size_t>(k)] >= segments || r.sides[static_cast<size_t>(k)] > 5)
                add(Severity::Warning, "level.reactor-links", name,
                    userText("doctor.level.reactor-link", "%1's reactor link %2 names segment %3 side %4, which does not exist; the engine ignores it.")
                        .inCodePage()
                        .arg(what, k, r.segments[static_cast<size_t>(k)], r.sides[static_cast<size_t>(k)]),
                    userText("doctor.level.reactor-link.advice", "Link the reactor to the wall again in the level editor.")
                        .inCodePage());

        const LevelFigures f = levelFigures(l);
        if (f.players == 0)
            add(Severity::Error, "level.no-player", name,
                userText("doctor.level.no-player", "%1 has no player start: the game has nowhere to put the player.")
                    .inCodePage()
                    .arg(what),
                userText("doctor.level.no-player.advice", "Place a player start in the level editor.").inCodePage());
        if (f.exits == 0)
            add(Severity::Warning, "level.no-exit", name,
                userText("doctor.level.no-exit", "%1 has no exit trigger: the player can leave it only by defeating a boss.")
                    .inCodePage()
                    .arg(what),
                userText("doctor.level.no-exit.advice", "Put an exit trigger on the wall of the exit tunnel's end.")
                    .inCodePage());
    }

private:
    void limits(const std::string& name, const Level& l)
    {
        const struct {
            size_t count;
            int limit;
            std::string what;
        } tables[] = {
            {l.segments.size(), levellimits::Segments, userText("doctor.level.limits.segments", "segments").inCodePage()},
            {l.vertices.size(), levellimits::Vertices, userText("doctor.level.limits.vertices", "vertices").inCodePage()},
            {l.objects.size(), levellimits::Objects, userText("doctor.level.limits.objects", "objects").inCodePage()},
            {l.walls.size(), levellimits::Walls, userText("doctor.level.limits.walls", "walls").inCodePage()},
            {l.triggers.size(), levellimits::Triggers, userText("doctor.level.limits.triggers", "triggers").inCodePage()},
            {l.matcens.size(), levellimits::RobotCenters,
             userText("doctor.level.limits.generators", "robot generators").inCodePage()},
        };
        for (const auto& t : tables)
            if (t.count > static_cast<size_t>(t.limit))
                add(Severity::Error, "level.limits", name,
                    userText("doctor.level.limits", "The level %1 holds %2 %3, more than the %4 the engine takes: it cannot load the level.")
                        .inCodePage()
                        .arg(name, t.count, t.what, t.limit),
                    userText("doctor.level.limits.advice", "Remove %1 in the level editor until there are at most %2.")
                        .inCodePage()
                        .arg(t.what, t.limit));
    }

    // A door is kept only when both its sides have one: the engine removes the others.
    void orphanWall(const std::string& name, const Level& l, int s, int side, uint8_t wallIndex)
    {
        const LevelWall& w = l.walls[wallIndex];
        if (w.type != 2)
            return;
        const int child = l.segments[static_cast<size_t>(s)].children[side];
        std::string why;
        if (child == SegmentNone)
            why = userText("doctor.level.orphan-wall.open",
                           "The level %1: the door (wall %2) on segment %3 side %4 has no segment behind it; the "
                           "engine removes the door at load.")
                      .inCodePage()
                      .arg(name, wallIndex, s, side);
        else if (child >= 0 && child < static_cast<int>(l.segments.size())) {
            const LevelSegment& other = l.segments[static_cast<size_t>(child)];
            const auto back = std::find(other.children.begin(), other.children.end(), s);
            if (back == other.children.end())
                why = userText("doctor.level.orphan-wall.one-way",
                               "The level %1: the door (wall %2) on segment %3 side %4 leads to segment %5, which "
                               "does not lead back; the engine removes the door at load.")
                          .inCodePage()
                          .arg(name, wallIndex, s, side, child);
            else if (other.sides[static_cast<size_t>(back - other.children.begin())].wall == NoWall)
                why = userText("doctor.level.orphan-wall",
                               "The level %1: the door (wall %2) on segment %3 side %4 has no door on the other side, "
                               "in segment %5; the engine removes the door at load.")
                          .inCodePage()
                          .arg(name, wallIndex, s, side, child);
        }
        if (!why.empty())
            add(Severity::Warning, "level.orphan-wall", name, why,
                userText("doctor.level.orphan-wall.advice", "Give the door its other half in the level editor, or remove it.")
                    .inCodePage());
    }

    void trigger(const std::string& name, const Level& l, size_t i)
    {
        const LevelTrigger& t = l.triggers[i];
        const std::string what = userText("doctor.level.trigger", "The level %1: trigger %2").inCodePage().arg(name, i);
        if (t.exit && t.secretExit)
            add(Severity::Warning, "level.exit-both", name,
                (l.descent1 ? userText("doctor.level.exit-both.descent1",
                                       "%1 is both an exit and a secret exit; the engine takes it as a secret exit "
                                       "and warns that this is not a recommended combination.")
                            : userText("doctor.level.exit-both",
                                       "%1 is both an exit and a secret exit; the engine takes it as an exit."))
                    .inCodePage()
                    .arg(what),
                userText("doctor.level.exit-both.advice", "Make it either an exit or a secret exit.").inCodePage());
        const bool refused = t.kind == TriggerKind::Other && (!l.descent1 || l.gameVersion > 25);
        if (refused)
            add(Severity::Error, "level.trigger-kind", name,
                userText("doctor.level.trigger-kind", "%1 does nothing the engine knows (flags %2): the engine refuses to load the level.")
                    .inCodePage()
                    .arg(what, t.flags),
                userText("doctor.level.trigger-kind.advice", "Give the trigger a kind in the level editor, or remove it.")
                    .inCodePage());
        const int segments = static_cast<int>(l.segments.size());
        const int links = std::clamp(t.links, 0, levellimits::WallsPerLink);
        if (t.links > levellimits::WallsPerLink)
            add(Severity::Warning, "level.trigger-links", name,
                userText("doctor.level.trigger-links", "%1 has %2 links; the level holds room for %3.")
                    .inCodePage()
                    .arg(what, t.links, levellimits::WallsPerLink),
                userText("doctor.level.trigger-links.advice", "Link at most 10 walls to one trigger.")
                    .inCodePage());
        for (int k = 0; k < links; ++k) {
            const int seg = t.segments[static_cast<size_t>(k)], side = t.sides[static_cast<size_t>(k)];
            const std::string link = userText("doctor.level.trigger-link", "%1 (%2) link %3 names segment %4 side %5")
                                         .inCodePage()
                                         .arg(what, triggerKindName(t.kind), k, seg, side);
            if (seg >= segments || side > 5) {
                add(Severity::Warning, "level.trigger-target", name,
                    userText("doctor.level.trigger-target", "%1, which does not exist; the engine ignores it.").inCodePage().arg(link),
                    userText("doctor.level.trigger-target.advice", "Link the trigger to an existing wall again in the level editor.")
                        .inCodePage());
                continue;
            }
            const LevelSegment& target = l.segments[static_cast<size_t>(seg)];
            if (t.kind == TriggerKind::Matcen) {
                if (target.special != 4)
                    add(Severity::Warning, "level.trigger-target", name,
                        userText("doctor.level.trigger-target.generator", "%1, which is not a robot generator; nothing is made there.")
                            .inCodePage()
                            .arg(link),
                        userText("doctor.level.trigger-target.generator.advice", "Link the trigger to a robot generator's segment.")
                            .inCodePage());
            } else if (!l.descent1 && t.kind != TriggerKind::LightOff && t.kind != TriggerKind::LightOn &&
                       (target.sides[static_cast<size_t>(side)].wall == NoWall ||
                        target.sides[static_cast<size_t>(side)].wall >= l.walls.size())) {
                add(Severity::Warning, "level.trigger-target", name,
                    userText("doctor.level.trigger-target.wall", "%1, which holds no wall; the engine ignores it.").inCodePage().arg(link),
                    userText("doctor.level.trigger-target.wall.advice", "Link the trigger to a wall, or put a wall on that side.")
                        .inCodePage());
            }
        }
    }

    std::vector<Finding>& out_;
};

int rank(Severity s)
{
    return s == Severity::Error ? 0 : s == Severity::Warning ? 1 : 2;
}

} // namespace

MissionLevels missionLevelsOf(const DoctorInput& input)
{
    MissionLevels m;
    const DoctorFile* file = input.beside ? &*input.beside : input.inside ? &*input.inside : nullptr;
    if (!file)
        return m;
    m.descent1 = asciiUpper(extensionOf(file->name)) == "MSN";
    const std::vector<std::string> lines = splitTextLines(file->bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string value;
        if (keyValue(lines[i], "num_levels", value)) {
            const int n = leadingNumber(value);
            for (int k = 0; k < n && i + 1 < lines.size(); ++k)
                m.levels.push_back(levelName(lines[++i]));
        } else if (keyValue(lines[i], "num_secrets", value)) {
            const int n = leadingNumber(value);
            for (int k = 0; k < n && i + 1 < lines.size(); ++k) {
                const std::string line = trimmed(lines[++i]);
                const size_t comma = line.find(',');
                if (comma == std::string::npos)
                    continue;
                m.secretLevels.emplace_back(levelName(line.substr(0, comma)), leadingNumber(trimmed(line.substr(comma + 1))));
            }
        }
    }
    return m;
}

std::vector<Finding> diagnoseLevels(const std::vector<LevelCheckSubject>& levels, const MissionLevels& mission)
{
    std::vector<Finding> out;
    LevelDiagnosis d(out);
    std::vector<std::pair<std::string, LevelFigures>> read;
    for (const LevelCheckSubject& s : levels) {
        const LevelResult r = readLevel(s.bytes);
        if (!r) {
            // A file without the signature is named as not a level by the mission's checks.
            if (hasLevelSignature(s.bytes))
                d.add(Severity::Error, "level.damaged", s.name,
                      userText("doctor.level.damaged", "The level %1 is damaged: %2; the games cannot load it.")
                          .inCodePage()
                          .arg(s.name, r.error),
                      userText("doctor.level.signature.advice", "Save the level again from the level editor and add it anew.")
                          .inCodePage());
            continue;
        }
        d.check(s.name, *r.level);
        read.emplace_back(s.name, levelFigures(*r.level));
    }
    const auto figuresOf = [&](const std::string& name) -> const LevelFigures* {
        for (const auto& [n, f] : read)
            if (sameName(n, name))
                return &f;
        return nullptr;
    };
    // The mission's part: where secret exits lead.
    for (size_t k = 0; k < mission.levels.size(); ++k) {
        const LevelFigures* f = figuresOf(mission.levels[k]);
        if (!f || f->secretExits == 0)
            continue;
        const int number = static_cast<int>(k) + 1;
        const bool linked = std::any_of(mission.secretLevels.begin(), mission.secretLevels.end(),
                                        [&](const auto& s) { return s.second == number; });
        if (linked)
            continue;
        // Descent I goes on to the next level; Descent II to some secret level, or none.
        const bool nowhere = !mission.descent1 && mission.secretLevels.empty();
        const auto text =
            mission.descent1 ? userText("doctor.level.secret-unlinked.descent1",
                                        "The level %1 (level %2) has a secret exit, but no secret level is reached "
                                        "from it: the game goes on to the next level.")
            : nowhere        ? userText("doctor.level.secret-unlinked.none",
                                        "The level %1 (level %2) has a secret exit, but no secret level is reached "
                                        "from it: the game sends the player to a level that does not exist.")
                             : userText("doctor.level.secret-unlinked",
                                        "The level %1 (level %2) has a secret exit, but no secret level is reached "
                                        "from it: the game sends the player to the secret level of a later level, "
                                        "or the last one.");
        d.add(nowhere ? Severity::Error : Severity::Warning, "level.secret-unlinked", mission.levels[k],
              text.inCodePage().arg(mission.levels[k], number),
              userText("doctor.level.secret-unlinked.advice",
                       "Link a secret level to level %1 in the mission file, or remove the secret exit.")
                  .inCodePage()
                  .arg(number));
    }
    for (const auto& [secret, from] : mission.secretLevels) {
        if (from < 1 || from > static_cast<int>(mission.levels.size()))
            continue; // the mission's own checks name a bad link
        const std::string& parent = mission.levels[static_cast<size_t>(from - 1)];
        const LevelFigures* f = figuresOf(parent);
        if (f && f->secretExits == 0)
            d.add(Severity::Warning, "level.secret-no-exit", parent,
                  userText("doctor.level.secret-no-exit",
                           "The secret level %1 is reached from %2 (level %3), which has no secret exit: the player "
                           "can never get there.")
                      .inCodePage()
                      .arg(secret, parent, from),
                  userText("doctor.level.secret-no-exit.advice",
                           "Put a secret exit trigger in %1, or link the secret level to a level that has one.")
                      .inCodePage()
                      .arg(parent));
    }
    return out;
}

void addLevelFindings(HogArchive& hog, const DoctorInput& input, std::vector<Finding>& findings)
{
    std::vector<LevelCheckSubject> levels;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const std::string name = hog.entry(i).name; // a copy: reading may read the directory again
        if (name.empty() || name[0] == StaleMarker || previewKindOf(name) != PreviewKind::Level)
            continue;
        std::string error;
        std::optional<std::string> bytes = readEntryBytes(hog, i, error);
        if (bytes)
            levels.push_back({name, std::move(*bytes)});
    }
    std::vector<Finding> more = diagnoseLevels(levels, missionLevelsOf(input));
    findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return rank(a.severity) < rank(b.severity); });
}

} // namespace tarkun
