// The briefing screen's layout of any text in either game's way, drawn over a placeholder: every character lies
// on a page of a section, and no page keeps more than the game keeps.

#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Odd lengths lay the text out as Descent I does, even ones as Descent II.
    const BriefingLayout layout =
        layOutBriefing(text, builtinFont(), size % 2 ? BriefingGame::Descent1 : BriefingGame::Descent2);
    const BriefingBackground none = resolveBriefingBackground("x.pcx", [](const std::string&) {
        return std::optional<std::string>();
    });
    for (const BriefingSection& section : layout.sections) {
        if (section.pages.empty())
            std::abort();
        for (const BriefingPage& page : section.pages) {
            size_t characters = 0;
            for (const GlyphRun& run : page.runs) {
                characters += run.text.size();
                if (run.colour < 0 || run.colour >= static_cast<int>(BriefingTextColours.size()))
                    std::abort();
            }
            if (characters > BriefingPageCharacters)
                std::abort();
        }
    }
    // Drawing costs the same whatever the text; the first and the last page are enough.
    if (!layout.sections.empty())
        for (const BriefingPage* page : {&layout.sections.front().pages.front(), &layout.sections.back().pages.back()}) {
            const RgbaImage image = renderBriefingPage(*page, none, builtinFont(), {true});
            if (image.width != 320 || image.height != 200)
                std::abort();
        }
    return 0;
}
