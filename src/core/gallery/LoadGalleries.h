#pragma once
// The start-up scan: every gallery file (".tkg") in the program's folders is read into the
// collection, its entries recorded and its backgrounds numbered.

#include "common/Feedback.h"
#include "gallery/BackgroundGallery.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tarkun {

// The folder of the running executable, ending with "/"; empty when it cannot be told.
std::string programFolder();
// Reads an environment variable; nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;
// Where gallery files are looked for, in this order: the program's folder, the data folder
// "../share/tarkun/" beside it (the installed layout, and the build tree's), the user's
// "$XDG_DATA_HOME/tarkun/" (default "~/.local/share/tarkun/"), then "tarkun/" in each folder
// of $XDG_DATA_DIRS (default "/usr/local/share:/usr/share"). Relative XDG paths are ignored,
// as the XDG rules say; a folder that is the same as an earlier one is left out.
std::vector<std::string> galleryFolders(const std::string& programFolder, const EnvironmentReader& getEnv = std::getenv);
// The gallery files in a folder (regular files, or links to them, whose extension is
// ".tkg" in any letter case), sorted by name without regard to case.
std::vector<std::string> galleryFilesIn(const std::string& folder);

// Reads an archive's directory as analyse does, but opens the file read-only: gallery
// files are only ever read, and the installed ones are not writable. False when the file
// was rejected (not opened, not a HOG file); problems are reported through feedback.
bool readGalleryDirectory(HogArchive& gallery, Feedback& feedback);

// Clears the collection and reads the gallery files of the folders, in order, at most
// MaxGalleries files and MaxBackFiles records in all.
void loadGalleries(BackgroundGallery& backgrounds, const std::vector<std::string>& folders, Feedback& feedback);

} // namespace tarkun
