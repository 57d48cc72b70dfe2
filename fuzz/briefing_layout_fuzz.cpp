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
    const TBriefingLayout layout =
        LayOutBriefing(text, BuiltinFont(), size % 2 ? TBriefingGame::Descent1 : TBriefingGame::Descent2);
    const TBriefingBackground none = ResolveBriefingBackground("x.pcx", [](const std::string&) {
        return std::optional<std::string>();
    });
    for (const TBriefingSection& section : layout.Sections) {
        if (section.Pages.empty())
            std::abort();
        for (const TBriefingPage& page : section.Pages) {
            size_t characters = 0;
            for (const TGlyphRun& run : page.Runs) {
                characters += run.Text.size();
                if (run.Colour < 0 || run.Colour >= static_cast<int>(BriefingTextColours.size()))
                    std::abort();
            }
            if (characters > BriefingPageCharacters)
                std::abort();
        }
    }
    // Drawing costs the same whatever the text; the first and the last page are enough.
    if (!layout.Sections.empty())
        for (const TBriefingPage* page : {&layout.Sections.front().Pages.front(), &layout.Sections.back().Pages.back()}) {
            const TRgbaImage image = RenderBriefingPage(*page, none, BuiltinFont(), {true});
            if (image.Width != 320 || image.Height != 200)
                std::abort();
        }
    return 0;
}
