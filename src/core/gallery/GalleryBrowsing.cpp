#include "gallery/GalleryBrowsing.h"

#include "gallery/GalleryDescriptor.h"

namespace tarkun {

TBackgroundView DescribeBackground(const TBackGrounds& backgrounds, int n, TFeedback& feedback)
{
    TBackgroundView view;
    view.PosAndNum = std::to_string(n) + "/" + std::to_string(backgrounds.BackgroundCount);
    TDescriptorValues values;
    for (const TBackFile* file : backgrounds.FilesOf(n)) {
        if (file->Kind != BackPreview && file->Kind != BackDescriptor)
            continue;
        std::string bytes;
        try {
            bytes = backgrounds.ReadEntry(*file);
        } catch (const TFileError& e) {
            feedback.Error(e.what());
            continue;
        }
        if (file->Kind == BackPreview)
            view.Previews.push_back(std::move(bytes));
        else
            ParseDescriptor(bytes, values);
    }
    if (values.Name)
        view.Name = *values.Name;
    if (values.BackgroundName)
        view.Title = *values.BackgroundName;
    return view;
}

void TGalleryCursor::Reset()
{
    CurrentBackground = 0;
    BackEnabled = false;
    NextEnabled = true;
}

bool TGalleryCursor::Next(int backgroundCount)
{
    if (CurrentBackground >= backgroundCount)
        return false;
    ++CurrentBackground;
    if (CurrentBackground >= 2)
        BackEnabled = true;
    if (CurrentBackground == backgroundCount) {
        NextEnabled = false;
        BackEnabled = CurrentBackground > 1;
    }
    return true;
}

bool TGalleryCursor::Back()
{
    if (CurrentBackground < 2)
        return false;
    --CurrentBackground;
    NextEnabled = true;
    if (CurrentBackground == 1)
        BackEnabled = false;
    return true;
}

} // namespace tarkun
