// Gallery files: the start-up scan of a damaged gallery file, then every background as the
// browser shows it (descriptor text and previews).

#include "FuzzSupport.h"

#include "gallery/GalleryBrowsing.h"
#include "gallery/GalleryDescriptor.h"
#include "gallery/IndexedPictures.h"
#include "gallery/LoadGalleries.h"

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ClearFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ParseDescriptor(bytes);
    fuzz::WriteInput("FUZZ.TKG", bytes);
    TSilentFeedback feedback;
    TBackGrounds backgrounds;
    LoadGalleries(backgrounds, {fuzz::Folder()}, feedback);
    for (int n = 0; n <= backgrounds.BackgroundCount; ++n) {
        TBackgroundView view = DescribeBackground(backgrounds, n, feedback);
        for (const std::string& preview : view.Previews)
            DecodePcx(preview);
    }
    return 0;
}
