// PCX pictures: decoding any bytes; a picture that decodes encodes and decodes to itself.

#include "gallery/IndexedPictures.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<TIndexedImage> image = DecodePcx(bytes);
    if (!image)
        return 0;
    if (image->Pixels.size() != static_cast<size_t>(image->Width) * static_cast<size_t>(image->Height))
        std::abort();
    const std::optional<TIndexedImage> again = DecodePcx(EncodePcx(*image));
    if (!again || !(*again == *image))
        std::abort();
    EncodeBmp(*image);
    return 0;
}
