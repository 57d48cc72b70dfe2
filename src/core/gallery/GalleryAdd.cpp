#include "gallery/GalleryAdd.h"

#include "common/UserText.h"
#include "common/File.h"
#include "gallery/GalleryDescriptor.h"
#include "hog/NameHelpers.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarkun {

namespace {

// A file, or a link to one: a folder is no picture.
bool isFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

bool backgroundComplete(const NewBackground& background)
{
    return !background.creator.empty() && !background.longName.empty() && !background.shortName.empty() &&
           isFile(background.lowRes) && isFile(background.highRes);
}

namespace {

// Removes the file it names when it goes out of scope.
struct RemoveOnExit {
    std::string path;
    ~RemoveOnExit()
    {
        if (!path.empty())
            removeFile(path);
    }
};

// Adds a file and gives the entry it made the name. The entry is the one just appended,
// not the first of the file's name: an older entry of that name, or a name addFile had to
// change (blanks, more than 12 characters), must not take the new name.
bool addAs(HogArchive& hog, const std::string& path, const std::string& entryName)
{
    const int before = hog.entryCount();
    if (!hog.addFile(path))
        return false;
    if (hog.entryCount() != before + 1)
        return false;
    return hog.renameIndex(hog.entryCount(), entryName);
}

} // namespace

bool addBackground(HogArchive& hog, const NewBackground& background)
{
    const std::string& s = background.shortName;
    try {
        for (const std::string* path : {&background.preview, &background.lowRes, &background.highRes}) {
            if (path->empty())
                continue;
            File(*path, File::Mode::Read).close();
            if (!isFile(*path))
                throw FileError(userText("file.open.failed", "Cannot open file %1.\n%2").arg(*path, std::strerror(EISDIR)), EISDIR);
        }
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
        return false;
    }

    // The whole background goes in under one lock.
    HogArchive::WriteLock lock(hog);
    if (!lock)
        return false;
    RemoveOnExit descriptor;
    try {
        descriptor.path = makeTempFile();
        File out(descriptor.path, File::Mode::Create);
        out.write(descriptorText(background.creator, background.longName));
        out.close();
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
        return false;
    }
    // Half a background is no background: at a failure the entries added are marked
    // deleted again, and the message says so.
    const int before = hog.entryCount();
    auto takeBack = [&] {
        bool taken = true;
        for (int i = before + 1; i <= hog.entryCount(); ++i)
            if (!hog.entry(i).name.empty() && hog.entry(i).name[0] != StaleMarker)
                taken = hog.deleteIndex(i) && taken;
        if (hog.entryCount() > before)
            hog.feedback().error((taken ? userText("gallery.add.undone", "The background %1 was not added to %2: "
                                                                         "the parts already added are marked deleted again.")
                                        : userText("gallery.add.partlyUndone", "The background %1 was not added to %2: "
                                                                               "some parts already added could not be marked deleted again."))
                                     .arg(s, hog.fileName()));
        return false;
    };
    if (!addAs(hog, descriptor.path, s + ".GDX"))
        return takeBack();
    removeFile(descriptor.path);
    descriptor.path.clear();

    if (!background.preview.empty() && !addAs(hog, background.preview, s + ".BMP"))
        return takeBack();
    if (!addAs(hog, background.lowRes, s + ".PCX"))
        return takeBack();
    return addAs(hog, background.highRes, s + "B.PCX") || takeBack();
}

} // namespace tarkun
