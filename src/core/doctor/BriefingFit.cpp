#include "doctor/BriefingFit.h"

#include "common/UserText.h"
#include "hog/NameHelpers.h"
#include "picture/BriefingLayout.h"
#include "picture/PictureFile.h"

namespace tarkun {

namespace {

constexpr int32_t MostFontBytes = 1024 * 1024;

std::optional<std::string> entryData(HogArchive& hog, File& archive, const char* name)
{
    const int index = hog.indexOf(name);
    if (index < 1)
        return std::nullopt;
    const HogEntry& e = hog.entry(index);
    if (e.size < 0 || e.size > MostFontBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(e.size), '\0');
    bytes.resize(archive.readAt(e.offset, bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

BriefingFitInput gatherBriefingFit(HogArchive& hog, File& archive)
{
    BriefingFitInput fit;
    fit.descent1 = briefingGameOf(hog) == BriefingGame::Descent1;
    fit.lowFont = entryData(hog, archive, "FONT3-1.FNT");
    fit.highFont = entryData(hog, archive, "FONT3-1H.FNT");
    return fit;
}

void diagnoseBriefingFit(const DoctorFile& briefing, const BriefingFitInput& fit, std::vector<Finding>& out)
{
    const EntryReader read = [&fit](const std::string& name) -> std::optional<std::string> {
        if (sameName(name, "FONT3-1.FNT"))
            return fit.lowFont;
        if (sameName(name, "FONT3-1H.FNT"))
            return fit.highFont;
        return std::nullopt;
    };
    // A Descent I mission is played by both engines.
    const std::vector<BriefingGame> games = fit.descent1
                                                ? std::vector<BriefingGame>{BriefingGame::Descent1,
                                                                            BriefingGame::Descent1InDescent2}
                                                : std::vector<BriefingGame>{BriefingGame::Descent2};
    std::vector<std::pair<BriefingGame, BriefingResolution>> screens;
    for (const BriefingGame game : games)
        for (const BriefingResolution resolution : {BriefingResolution::Low, BriefingResolution::High})
            screens.emplace_back(game, resolution);
    for (const auto& [game, resolution] : screens) {
        const BriefingFont font = briefingFontOf(read, resolution);
        // Without the game's own font where the lines break is a guess: no finding on a guess.
        if (!font.exact)
            continue;
        const BriefingLayout layout = layOutBriefing(briefing.bytes, font.font, game, resolution);
        for (const BriefingSection& section : layout.sections) {
            if (!section.shown)
                continue;
            for (const BriefingPage& page : section.pages) {
                // Only text the game writes over the top of the page: a line break past the
                // bottom with nothing after it draws nothing wrong.
                bool over = false;
                for (const GlyphRun& run : page.runs)
                    over = over || run.overflow;
                if (!over)
                    continue;
                out.push_back({Severity::Warning, "briefing.overflow", briefing.name, briefing.name,
                               page.firstLine + 1,
                               (fit.descent1 ? userText("doctor.briefing.overflow.game",
                                                        "Page %1 of section %2 runs past the bottom of its text box "
                                                        "at %3 in %4: the game writes the rest over the top of the "
                                                        "page.")
                                             : userText("doctor.briefing.overflow",
                                                        "Page %1 of section %2 runs past the bottom of its text box "
                                                        "at %3: the game writes the rest over the top of the page."))
                                   .inCodePage()
                                   .arg(page.number, section.number, briefingResolutionName(resolution),
                                        briefingGameName(game)),
                               userText("doctor.briefing.overflow.advice",
                                        "Break the page earlier with $P, shorten its lines or give it a larger box "
                                        "with $D.")
                                   .inCodePage()});
            }
        }
    }
}

} // namespace tarkun
