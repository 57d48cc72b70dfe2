// tarkun-cli render: a picture, a palette's swatches, a font's glyphs or one page of a
// briefing, as the window shows them, written as a PNG file.

#include "cli/CliSupport.h"
#include "cli/GameDataOption.h"

#include "briefing/codec/TxbEntry.h"
#include "common/File.h"
#include "common/NameCodec.h"
#include "hog/FileTypes.h"
#include "hog/HogArchive.h"
#include "music/HmpSong.h"
#include "level/Level.h"
#include "level/LevelMap.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"
#include "picture/TexturePack.h"

#include <png.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace tarkun::cli {

namespace {

int numberOption(const CliArgs& a, const std::string& option, int fallback)
{
    if (!a.has(option))
        return fallback;
    const std::string v = a.value(option);
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError(option + " needs a whole number, not '" + v + "'");
    return std::stoi(v);
}

} // namespace

// The archive's thumbnail (ThumbnailCommand.cpp).
int renderThumbnail(const CliArgs& a);

namespace {

RgbaImage renderBriefing(HogArchive& hog, int index, const CliArgs& a)
{
    const std::string& name = hog.entry(index).name;
    const std::optional<std::string> text = readTxbEntryText(hog, index);
    if (!text)
        throw std::runtime_error("cannot read the briefing " + name);
    const EntryReader read = archiveEntryReader(hog);
    const GameData gameData = gameDataFor(a);
    EntryReader gameRead;
    if (gameData.any())
        gameRead = [&gameData](const std::string& n) { return gameData.read(n); };
    BriefingResolution resolution = BriefingResolution::Low;
    if (a.has("--resolution"))
        resolution = *parseBriefingResolution(a.value("--resolution"));
    const BriefingFont font = briefingFontOf(read, resolution, gameRead);
    BriefingGame game = briefingGameOf(hog);
    if (a.has("--game")) {
        const std::string g = a.value("--game");
        game = g == "1"     ? BriefingGame::Descent1
               : g == "1in2" ? BriefingGame::Descent1InDescent2
                             : BriefingGame::Descent2;
    }
    const BriefingLayout layout = layOutBriefing(*text, font.font, game, resolution);
    if (layout.sections.empty())
        throw std::runtime_error(name + " holds no section ($S)");
    const BriefingSection* section = &layout.sections.front();
    if (a.has("--section")) {
        const int wanted = numberOption(a, "--section", 0);
        section = nullptr;
        std::string numbers;
        for (const BriefingSection& s : layout.sections) {
            if (!section && s.number == wanted)
                section = &s;
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(s.number);
        }
        if (!section)
            throw std::runtime_error("no section " + std::to_string(wanted) + " in " + name + "; its sections are " +
                                     numbers);
    }
    const int page = numberOption(a, "--page", 1);
    if (page < 1 || page > static_cast<int>(section->pages.size()))
        throw std::runtime_error("section " + std::to_string(section->number) + " of " + name + " has " +
                                 std::to_string(section->pages.size()) + " page(s), not " + std::to_string(page));
    const BriefingPage& p = section->pages[static_cast<size_t>(page - 1)];
    const BriefingBackground background = resolveBriefingBackground(p.background, read, resolution, gameRead);
    std::cerr << "tarkun-cli: Laid out as " << briefingGameName(game) << " does.\n"
              << "tarkun-cli: Screen: " << briefingResolutionName(resolution) << ".\n"
              << "tarkun-cli: Section " << section->number << ", page " << page << " of " << section->pages.size()
              << ".\n"
              << "tarkun-cli: Background: " << cp1252ToUtf8(background.note)
              << (p.defaultBackground ? " (no $Z: the game's default)" : "") << ".\n"
              << "tarkun-cli: " << cp1252ToUtf8(font.note) << ".\n";
    if (!font.exact)
        std::cerr << "tarkun-cli: Not the game's own font: where the lines break cannot be known exactly.\n";
    if (!section->shown)
        std::cerr << "tarkun-cli: Descent I has no screen for section " << section->number << " and never shows it.\n";
    if (p.overflow)
        std::cerr << "tarkun-cli: The text runs past the bottom of its box on this page.\n";
    BriefingRenderOptions options;
    options.showBox = a.has("--box");
    return renderBriefingPage(p, background, font.font, options);
}

// "WxH", each side 16 to 8192 pixels.
std::pair<int, int> mapSize(const CliArgs& a)
{
    if (!a.has("--size"))
        return {1024, 768};
    const std::string v = a.value("--size");
    const size_t x = v.find_first_of("xX");
    const auto side = [&](const std::string& t) {
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stoi(t);
    };
    const int w = x == std::string::npos ? -1 : side(v.substr(0, x));
    const int h = x == std::string::npos ? -1 : side(v.substr(x + 1));
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        throw UsageError("--size takes WIDTHxHEIGHT, each 16 to 8192 pixels, not '" + v + "'");
    return {w, h};
}

RgbaImage renderLevel(HogArchive& hog, int index, const CliArgs& a)
{
    const std::string& name = hog.entry(index).name;
    MapView view = MapView::Top;
    if (a.has("--view")) {
        const std::optional<MapView> named = mapViewNamed(a.value("--view"));
        if (!named)
            throw UsageError("--view takes top, front, side or iso, not '" + a.value("--view") + "'");
        view = *named;
    }
    const auto [width, height] = mapSize(a);
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes)
        throw std::runtime_error(cp1252ToUtf8(error));
    const LevelResult level = readLevel(*bytes);
    if (!level)
        throw std::runtime_error(name + (hasLevelSignature(*bytes) ? " is a damaged level: " : " is not a level: ") +
                                 level.error);
    const LevelMap map = buildLevelMap(*level.level);
    std::cerr << levelGameText(*level.level) << " level, " << level.level->segments.size() << " segments, "
              << map.edges.size() << " edges, " << map.marks.size() << " marks; " << mapViewName(view) << " view.\n"
              << "Legend:";
    for (MapMarkKind kind : mapLegendKinds()) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", mapMarkColour(kind) >> 8);
        std::cerr << ' ' << mapMarkName(kind) << ' ' << colour << (kind == MapMarkKind::Other ? ".\n" : ",");
    }
    return renderLevelMap(map, width, height, cameraFor(view));
}

int render(const CliArgs& a)
{
    if (a.has("--thumbnail"))
        return renderThumbnail(a);
    if (a.positional.size() != 2)
        throw UsageError("render needs ARCHIVE and NAME");
    if (!a.has("-o") || a.value("-o").empty())
        throw UsageError("render needs -o FILE.png (FILE.mid for a song)");
    const int scale = numberOption(a, "--scale", 1);
    if (scale < 1 || scale > 8)
        throw UsageError("--scale takes 1 to 8");
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, a.positional[0], false))
        return ExitFailed; // it has said why
    const std::string& entryName = a.positional[1];
    const int index = findEntryOrThrow(hog, entryName);
    const PreviewKind kind = previewKindOf(hog.entry(index).name);
    if (kind != PreviewKind::Briefing &&
        (a.has("--section") || a.has("--page") || a.has("--box") || a.has("--game") || a.has("--resolution")))
        throw UsageError("--section, --page, --box, --game and --resolution belong to briefings (.txb)");
    if (kind != PreviewKind::Level && (a.has("--view") || a.has("--size")))
        throw UsageError("--view and --size belong to levels (.rdl, .rl2)");

    if (extensionOf(hog.entry(index).name) == "HMP") {
        if (a.has("--scale"))
            throw UsageError("--scale belongs to pictures, not to songs");
        std::string error;
        const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
        if (!bytes)
            throw std::runtime_error(cp1252ToUtf8(error));
        const MidiResult midi = hmpToMidi(*bytes);
        if (!midi)
            throw std::runtime_error(hog.entry(index).name + " cannot be converted, and the games cannot play it: " +
                                     midi.error);
        std::cerr << "tarkun-cli: HMP song written as a standard MIDI file, as the games convert it for their MIDI player.\n";
        if (!isStreamTarget(a.value("-o")))
            refuseArchiveAsOutput(hog, a.value("-o"));
        writeOutput(a.value("-o"), midi.midi);
        return ExitOk;
    }

    RgbaImage image;
    std::optional<IndexedImage> indexed; // the picture's own colour indexes, where they are all of it
    if (kind == PreviewKind::Briefing) {
        image = renderBriefing(hog, index, a);
    } else if (kind == PreviewKind::Level) {
        image = renderLevel(hog, index, a);
    } else if (kind == PreviewKind::Picture || kind == PreviewKind::Palette || kind == PreviewKind::Font) {
        std::string error;
        const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
        if (!bytes)
            throw std::runtime_error(cp1252ToUtf8(error));
        const GameData gameData = gameDataFor(a);
        EntryReader gameRead;
        if (gameData.any())
            gameRead = [&gameData](const std::string& n) { return gameData.read(n); };
        PictureResult picture = decodeEntryPicture(hog.entry(index).name, *bytes, archiveEntryReader(hog), gameRead);
        if (!picture)
            throw std::runtime_error(cp1252ToUtf8(hog.entry(index).name + ": " + picture.error));
        std::cerr << "tarkun-cli: " << cp1252ToUtf8(picture.description) << ".\n";
        image = std::move(*picture.image);
        if (picture.indexed && scale == 1 && samePixels(*picture.indexed, image))
            indexed = std::move(picture.indexed);
    } else {
        throw std::runtime_error(entryName + " is not a picture, a palette, a font, a briefing, a level or a song: nothing to render");
    }
    if (scale > 1) {
        // Enlarging a picture of the largest size 8 times would take gigabytes.
        constexpr int64_t MostPixels = int64_t{1} << 26;
        const int64_t w = int64_t{image.width} * scale, h = int64_t{image.height} * scale;
        if (w * h > MostPixels)
            throw std::runtime_error("--scale " + std::to_string(scale) + " would make a picture of " +
                                     std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
                                     std::to_string(MostPixels) + " render writes; take a smaller --scale");
        image = scaleNearest(image, static_cast<int>(w), static_cast<int>(h));
    }
    const std::string png = indexed ? encodePng(*indexed) : encodePng(image);
    if (!isStreamTarget(a.value("-o")))
        refuseArchiveAsOutput(hog, a.value("-o"));
    writeOutput(a.value("-o"), png);
    return ExitOk;
}

} // namespace

void registerRenderCommands(CommandTable& table)
{
    table.push_back(
        {.name = "render",
         .summary = "Write a picture, a palette, a font, a briefing page or a level's map as PNG, a song as MIDI.",
         .help = "Pictures (.pcx, .bbm, .lbm) are written as they are; a palette (.256) as 16 x 16\n"
                 "swatches; a font (.fnt) as a sheet of its characters. For a briefing (.txb) the\n"
                 "page is laid out as the game shows it: the section's background from the\n"
                 "archive (or a placeholder naming a missing one, or one the game cannot read: it\n"
                 "takes only 256-colour PCX of at most 3840 x 2400), the text in its box and\n"
                 "colours, in the archive's FONT3-1.FNT or a built-in font. Without --game the\n"
                 "archive's levels and mission file decide how it is laid out. What was used is\n"
                 "told on stderr. A level (.rdl, .rl2) is drawn as a map: its segments as lines\n"
                 "(an edge two segments share drawn once), its objects and exits as coloured\n"
                 "squares (the legend is told on stderr). -o is needed; \"-o -\" writes the PNG\n"
                 "to stdout.\n"
                 "--resolution 640x480 lays the page out as the game draws it at 640 x 480:\n"
                 "FONT3-1H.FNT, the high-resolution pictures (NAMEb.pcx), $D boxes scaled,\n"
                 "16-pixel lines. The game's own fonts and pictures come from the player's\n"
                 "game data (--game-data DIR, TARKUN_GAME_DATA, the settings, or where the\n"
                 "engines look) when the archive lacks them. A song (.hmp) is written as a\n"
                 "standard MIDI file (-o FILE.mid), converted as the games convert it; a song\n"
                 "the games cannot play is refused with the reason. A picture of 256 colours or\n"
                 "fewer is written as a palette PNG (the same pixels).\n"
                 "Examples: tarkun-cli render mymission.hog mymiss.txb --page 2 -o p2.png\n"
                 "          tarkun-cli render mymission.hog back.pcx -o back.png\n"
                 "          tarkun-cli render mymission.hog level01.rl2 --view iso -o map.png\n"
                 "          tarkun-cli render mymission.hog game01.hmp -o game01.mid\n"
                 "          tarkun-cli render mymission.hog --thumbnail 256 -o thumb.png",
         .operands = "ARCHIVE [NAME]",
         .options = {
             {'o', "output", "FILE.png", "write the PNG to FILE.png (\"-\": stdout)"},
             {0, "thumbnail", "SIZE",
              "without NAME: the archive's thumbnail, its briefing's background or else its first "
              "picture, fitted into SIZE x SIZE pixels (as file managers ask for it)"},
             {0, "section", "N", "the briefing's section numbered N ($S N; default: the first)"},
             {0, "page", "M", "the section's M-th page (default: 1)"},
             {0, "box", "", "outline the text box, red when the text runs past it"},
             {0, "game", "1|2|1in2",
              "lay the page out as Descent I does (its own screen for each section number), as "
              "Descent II and Vertigo do, or as Descent II plays a Descent I mission (Descent I's "
              "screens, Descent II's codes)"},
             {0, "resolution", "320x200|640x480", "lay the briefing page out on the game's screen of that size"},
             {0, "game-data", "DIR", "a folder of the player's installed game data (may be repeated)"},
             {0, "view", "top|front|side|iso", "where a level's map is seen from (default: top)"},
             {0, "size", "WxH", "the size of a level's map in pixels (default: 1024x768)"},
             {0, "scale", "K", "enlarge the picture K times (1 to 8)"},
         },
         .run = render});
}

} // namespace tarkun::cli
