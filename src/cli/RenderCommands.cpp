// tarkun-cli render: a picture, a palette's swatches, a font's glyphs or one page of a
// briefing, as the window shows them, written as a PNG file.

#include "cli/CliSupport.h"

#include "briefing/TXBEntry.h"
#include "common/File.h"
#include "hog/HogArchive.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"
#include "picture/TexturePack.h"

#include <png.h>

#include <iostream>
#include <stdexcept>

namespace tarkun::cli {

namespace {

int Number(const CliArgs& a, const std::string& option, int fallback)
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

// PNG bytes of an RGBA image (libpng's simplified writer).
std::string encodePng(const RgbaImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("cannot make the PNG picture: ") + png.message);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("cannot make the PNG picture: ") + png.message);
    bytes.resize(size);
    return bytes;
}

namespace {

RgbaImage renderBriefing(HogArchive& hog, int index, const CliArgs& a)
{
    const std::string& name = hog.entry(index).name;
    const std::optional<std::string> text = readTXBEntryText(hog, index);
    if (!text)
        throw std::runtime_error("cannot read the briefing " + name);
    const EntryReader read = archiveEntryReader(hog);
    const BriefingFont font = briefingFontOf(read);
    BriefingGame game = briefingGameOf(hog);
    if (a.has("--game")) {
        const std::string g = a.value("--game");
        game = g == "1" ? BriefingGame::Descent1 : BriefingGame::Descent2;
    }
    const BriefingLayout layout = layOutBriefing(*text, font.Font, game);
    if (layout.sections.empty())
        throw std::runtime_error(name + " holds no section ($S)");
    const BriefingSection* section = &layout.sections.front();
    if (a.has("--section")) {
        const int wanted = Number(a, "--section", 0);
        section = nullptr;
        std::string numbers;
        for (const BriefingSection& s : layout.sections) {
            if (!section && s.Number == wanted)
                section = &s;
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(s.Number);
        }
        if (!section)
            throw std::runtime_error("no section " + std::to_string(wanted) + " in " + name + "; its sections are " +
                                     numbers);
    }
    const int page = Number(a, "--page", 1);
    if (page < 1 || page > static_cast<int>(section->pages.size()))
        throw std::runtime_error("section " + std::to_string(section->Number) + " of " + name + " has " +
                                 std::to_string(section->pages.size()) + " page(s), not " + std::to_string(page));
    const BriefingPage& p = section->pages[static_cast<size_t>(page - 1)];
    const BriefingBackground background = resolveBriefingBackground(p.Background, read);
    std::cerr << "tarkun-cli: Laid out as " << briefingGameName(game) << " does.\n"
              << "tarkun-cli: Section " << section->Number << ", page " << page << " of " << section->pages.size()
              << ".\n"
              << "tarkun-cli: Background: " << background.note
              << (p.defaultBackground ? " (no $Z: the game's default)" : "") << ".\n"
              << "tarkun-cli: " << font.note << ".\n";
    if (!section->Shown)
        std::cerr << "tarkun-cli: Descent I has no screen for section " << section->Number << " and never shows it.\n";
    if (p.overflow)
        std::cerr << "tarkun-cli: The text runs past the bottom of its box on this page.\n";
    BriefingRenderOptions options;
    options.showBox = a.has("--box");
    return renderBriefingPage(p, background, font.Font, options);
}

int Render(const CliArgs& a)
{
    if (a.has("--thumbnail"))
        return renderThumbnail(a);
    if (a.positional.size() != 2)
        throw UsageError("render needs ARCHIVE and NAME");
    if (!a.has("-o") || a.value("-o").empty())
        throw UsageError("render needs -o FILE.png");
    const int scale = Number(a, "--scale", 1);
    if (scale < 1 || scale > 8)
        throw UsageError("--scale takes 1 to 8");
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, a.positional[0], false))
        return ExitFailed; // it has said why
    const std::string& entryName = a.positional[1];
    const int index = findEntryOrThrow(hog, entryName);
    const PreviewKind kind = previewKindOf(hog.entry(index).name);
    if (kind != PreviewKind::Briefing && (a.has("--section") || a.has("--page") || a.has("--box") || a.has("--game")))
        throw UsageError("--section, --page, --box and --game belong to briefings (.txb)");

    RgbaImage image;
    if (kind == PreviewKind::Briefing) {
        image = renderBriefing(hog, index, a);
    } else if (kind == PreviewKind::Picture || kind == PreviewKind::Palette || kind == PreviewKind::Font) {
        std::string error;
        const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
        if (!bytes)
            throw std::runtime_error(error);
        PictureResult picture = decodeEntryPicture(hog.entry(index).name, *bytes, archiveEntryReader(hog));
        if (!picture)
            throw std::runtime_error(hog.entry(index).name + ": " + picture.error);
        std::cerr << "tarkun-cli: " << picture.description << ".\n";
        image = std::move(*picture.image);
    } else {
        throw std::runtime_error(entryName + " is not a picture, a palette, a font or a briefing: nothing to render");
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
    const std::string png = encodePng(image);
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
         .summary = "Write a picture, a palette, a font or a briefing page as a PNG file.",
         .help = "Pictures (.pcx, .bbm, .lbm) are written as they are; a palette (.256) as 16 x 16\n"
                 "swatches; a font (.fnt) as a sheet of its characters. For a briefing (.txb) the\n"
                 "page is laid out as the game shows it: the section's background from the\n"
                 "archive (or a placeholder naming a missing one, or one the game cannot read: it\n"
                 "takes only 256-colour PCX of at most 3840 x 2400), the text in its box and\n"
                 "colours, in the archive's FONT3-1.FNT or a built-in font. Without --game the\n"
                 "archive's levels and mission file decide how it is laid out. What was used is\n"
                 "told on stderr. -o is needed; \"-o -\" writes the PNG to stdout.\n"
                 "Examples: tarkun-cli render mymission.hog mymiss.txb --page 2 -o p2.png\n"
                 "          tarkun-cli render mymission.hog back.pcx -o back.png\n"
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
             {0, "game", "1|2",
              "lay the page out as Descent I does (its own screen for each section number) or as "
              "Descent II and Vertigo do"},
             {0, "scale", "K", "enlarge the picture K times (1 to 8)"},
         },
         .parsed = Render});
}

} // namespace tarkun::cli
