#include "gallery/GalleryAdd.h"

#include "common/TFile.h"
#include "gallery/GalleryDescriptor.h"
#include "hog/NameHelpers.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarkun {

namespace {

// A file, or a link to one: a folder is no picture.
bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

bool BackgroundComplete(const TNewBackground& background)
{
    return !background.Creator.empty() && !background.LongName.empty() && !background.ShortName.empty() &&
           IsFile(background.LowRes) && IsFile(background.HighRes);
}

namespace {

// Removes the file it names when it goes out of scope.
struct TRemoveOnExit {
    std::string Path;
    ~TRemoveOnExit()
    {
        if (!Path.empty())
            RemoveFile(Path);
    }
};

// Adds a file and gives the entry it made the name. The entry is the one just appended,
// not the first of the file's name: an older entry of that name, or a name AddFile had to
// change (blanks, more than 12 characters), must not take the new name.
bool AddAs(THogFile& hog, const std::string& path, const std::string& entryName)
{
    const int before = hog.Count;
    if (!hog.AddFile(path))
        return false;
    if (hog.Count != before + 1)
        return false;
    return hog.RenameIndex(hog.Count, entryName);
}

} // namespace

bool AddBackground(THogFile& hog, const TNewBackground& background)
{
    const std::string& s = background.ShortName;
    try {
        for (const std::string* path : {&background.Preview, &background.LowRes, &background.HighRes}) {
            if (path->empty())
                continue;
            TFile(*path, TFile::Mode::Read).Close();
            if (!IsFile(*path))
                throw TFileError("Cannot open file " + *path + ".\n" + std::strerror(EISDIR), EISDIR);
        }
    } catch (const TFileError& e) {
        hog.Feedback().Error(e.what());
        return false;
    }

    // The whole background goes in under one lock.
    THogFile::TWriteLock lock(hog);
    if (!lock)
        return false;
    TRemoveOnExit descriptor;
    try {
        descriptor.Path = MakeTempFile();
        TFile out(descriptor.Path, TFile::Mode::Create);
        out.Write(DescriptorText(background.Creator, background.LongName));
        out.Close();
    } catch (const TFileError& e) {
        hog.Feedback().Error(e.what());
        return false;
    }
    if (!AddAs(hog, descriptor.Path, s + ".GDX"))
        return false;
    RemoveFile(descriptor.Path);
    descriptor.Path.clear();

    if (!background.Preview.empty() && !AddAs(hog, background.Preview, s + ".BMP"))
        return false;
    if (!AddAs(hog, background.LowRes, s + ".PCX"))
        return false;
    return AddAs(hog, background.HighRes, s + "B.PCX");
}

} // namespace tarkun
