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
    current_ = 0;
    backEnabled_ = false;
    nextEnabled_ = true;
}

bool GalleryCursor::next(int backgroundCount)
{
    if (current_ >= backgroundCount)
        return false;
    ++current_;
    if (current_ >= 2)
        backEnabled_ = true;
    if (current_ == backgroundCount) {
        nextEnabled_ = false;
        backEnabled_ = current_ > 1;
    }
    return true;
}

bool GalleryCursor::back()
{
    if (current_ < 2)
        return false;
    --current_;
    nextEnabled_ = true;
    if (current_ == 1)
        backEnabled_ = false;
    return true;
}

} // namespace tarkun
