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
    fuzz::clearFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    parseDescriptor(bytes);
    fuzz::writeInput("FUZZ.TKG", bytes);
    SilentFeedback feedback;
    BackgroundGallery backgrounds;
    loadGalleries(backgrounds, {fuzz::scratchFolder()}, feedback);
    for (int n = 0; n <= backgrounds.backgroundCount; ++n) {
        BackgroundView view = describeBackground(backgrounds, n, feedback);
        for (const std::string& preview : view.previews)
            decodePcx(preview);
    }
    return 0;
}
