#include "gallery/GalleryBrowsing.h"

#include "gallery/GalleryDescriptor.h"

namespace tarkun {

BackgroundView describeBackground(const BackgroundGallery& backgrounds, int n, Feedback& feedback)
{
    BackgroundView view;
    view.posAndNum = std::to_string(n) + "/" + std::to_string(backgrounds.backgroundCount);
    DescriptorValues values;
    for (const BackgroundRecord* file : backgrounds.filesOf(n)) {
        if (file->kind != BackPreview && file->kind != BackDescriptor)
            continue;
        std::string bytes;
        try {
            bytes = backgrounds.readEntry(*file);
        } catch (const FileError& e) {
            feedback.error(e.what());
            continue;
        }
        if (file->kind == BackPreview)
            view.previews.push_back(std::move(bytes));
        else
            parseDescriptor(bytes, values);
    }
    if (values.name)
        view.name = *values.name;
    if (values.backgroundName)
        view.title = *values.backgroundName;
    return view;
}

void GalleryCursor::reset()
{
    currentBackground = 0;
    backEnabled = false;
    nextEnabled = true;
}

bool GalleryCursor::next(int backgroundCount)
{
    if (currentBackground >= backgroundCount)
        return false;
    ++currentBackground;
    if (currentBackground >= 2)
        backEnabled = true;
    if (currentBackground == backgroundCount) {
        nextEnabled = false;
        backEnabled = currentBackground > 1;
    }
    return true;
}

bool GalleryCursor::back()
{
    if (currentBackground < 2)
        return false;
    --currentBackground;
    nextEnabled = true;
    if (currentBackground == 1)
        backEnabled = false;
    return true;
}

} // namespace tarkun
