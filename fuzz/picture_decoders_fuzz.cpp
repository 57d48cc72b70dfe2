// Picture decoders on any bytes: PCX of every kind, IFF, VGA palettes, fonts. The first byte
// picks the decoder; a picture that decodes has exactly the pixels its size says.

#include "picture/GameFont.h"
#include "picture/IffPicture.h"
#include "picture/PcxPicture.h"
#include "picture/VgaPalette.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

namespace {

// A failed result must carry an error text. A decoded one must hold four bytes a pixel in image,
// so 10 by 5 needs 200, and one byte a pixel in indexed, 50, when that optional form is present.
void checkPicture(const PictureResult& r)
{
    if (!r) {
        if (r.error.empty())
            std::abort();
        return;
    }
    if (r.image->pixels.size() != static_cast<size_t>(r.image->width) * static_cast<size_t>(r.image->height) * 4)
        std::abort();
    if (r.indexed && r.indexed->pixels.size() != static_cast<size_t>(r.indexed->width) * static_cast<size_t>(r.indexed->height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The decoder gets the input without its selector byte. The test for size 0 above keeps size -
    // 1 from wrapping round.
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        checkPicture(readPcx(bytes));
        break;
    case 1:
        checkPicture(readIff(bytes));
        break;
    case 2:
        checkPicture(readVgaPalette(bytes, 2));
        break;
    default: {
        std::string error;
        const std::optional<GameFont> font = parseGameFont(bytes, error);
        if (!font && error.empty())
            std::abort();
        if (font) {
            // Both ends of the character range count: minChar 32 and maxChar 34 need three glyphs.
            // The loop below relies on widths having an element for each of them.
            if (font->glyphs.size() != static_cast<size_t>(font->maxChar - font->minChar + 1))
                std::abort();
            for (size_t i = 0; i < font->glyphs.size(); ++i)
                if (font->glyphs[i].size() != static_cast<size_t>(font->widths[i] * font->height))
                    std::abort();
        }
    }
    }
    return 0;
}
