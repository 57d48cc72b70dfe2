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

void CheckPicture(const TPictureResult& r)
{
    if (!r) {
        if (r.Error.empty())
            std::abort();
        return;
    }
    if (r.Image->Pixels.size() != static_cast<size_t>(r.Image->Width) * static_cast<size_t>(r.Image->Height) * 4)
        std::abort();
    if (r.Indexed && r.Indexed->Pixels.size() != static_cast<size_t>(r.Indexed->Width) * static_cast<size_t>(r.Indexed->Height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        CheckPicture(ReadPcx(bytes));
        break;
    case 1:
        CheckPicture(ReadIff(bytes));
        break;
    case 2:
        CheckPicture(ReadVgaPalette(bytes, 2));
        break;
    default: {
        std::string error;
        const std::optional<TGameFont> font = ParseGameFont(bytes, error);
        if (!font && error.empty())
            std::abort();
        if (font) {
            if (font->Glyphs.size() != static_cast<size_t>(font->MaxChar - font->MinChar + 1))
                std::abort();
            for (size_t i = 0; i < font->Glyphs.size(); ++i)
                if (font->Glyphs[i].size() != static_cast<size_t>(font->Widths[i] * font->Height))
                    std::abort();
        }
    }
    }
    return 0;
}
