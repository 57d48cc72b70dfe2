// PCX pictures: decoding any bytes; a picture that decodes encodes and decodes to itself.

#include "gallery/IndexedPictures.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<IndexedImage> image = decodePcx(bytes);
    if (!image)
        return 0;
    if (image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height))
        std::abort();
    const std::optional<IndexedImage> again = decodePcx(encodePcx(*image));
    if (!again || !(*again == *image))
        std::abort();
    encodeBmp(*image);
    return 0;
}
