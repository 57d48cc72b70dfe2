#include "release/MissionInstall.h"

#include "common/UserText.h"
#include "hog/NameHelpers.h"
#include "mission/MissionFile.h"
#include "release/MissionStage.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y))
            return false;
    }
    return true;
}

// Makes folder and its missing parents.
void makeFolders(const std::string& folder)
{
    std::string path;
    size_t start = 0;
    while (start < folder.size()) {
        size_t slash = folder.find('/', start);
        if (slash == std::string::npos)
            slash = folder.size();
        path = folder.substr(0, slash);
        start = slash + 1;
        if (path.empty())
            continue;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            const int err = errno;
            throw FileError(userText("file.folder.failed", "Cannot create the folder %1.\n%2").arg(path, std::strerror(err)), err);
        }
    }
}

std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// The installed mission files of base name, each extension in any case.
std::vector<std::string> installedFiles(const std::string& folder, const std::string& base)
{
    std::vector<std::string> out;
    for (const char* ext : {".hog", ".msn", ".mn2"})
        for (const std::string& f : filesNamedIgnoringCase(folder, base + ext))
            out.push_back(f);
    return out;
}

// The mission name an installed mission file gives ("" when none can be read).
std::string installedMissionName(const std::string& path)
{
    MissionInfo info;
    resetMissionInfo(info);
    SilentFeedback quiet;
    const bool d1 = path.size() >= 4 && equalIgnoringCase(path.substr(path.size() - 4), ".msn");
    readMissionFile(path, d1 ? DescentVersion::Descent1 : DescentVersion::Descent2, info, quiet);
    return info.longName;
}

} // namespace

std::vector<std::string> filesNamedIgnoringCase(const std::string& folder, const std::string& name)
{
    std::vector<std::string> out;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return out;
    while (const dirent* e = ::readdir(dir))
        if (equalIgnoringCase(e->d_name, name))
            out.push_back(withSlash(folder) + e->d_name);
    ::closedir(dir);
    return out;
}

std::string installConflict(const std::string& missionsFolder, const std::string& archiveName,
                            const std::string& missionName)
{
    const std::string folder = withSlash(missionsFolder);
    const std::string base = hogBaseName(archiveName);
    const std::vector<std::string> existing = installedFiles(folder, base);
    if (existing.empty())
        return {};
    std::string theirs;
    for (const std::string& f : existing)
        if (!equalIgnoringCase(f.substr(f.size() - 4), ".hog"))
            theirs = installedMissionName(f);
    if (!theirs.empty() && theirs == missionName)
        return {};
    return "The missions folder " + folder + " already holds a different mission named " + base +
           (theirs.empty() ? std::string(" (without a mission name)") : " (\"" + theirs + "\")");
}

std::optional<InstallResult> installMission(HogArchive& hog, const std::string& missionsFolder, bool force)
{
    Feedback& fb = hog.feedback();
    const std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return std::nullopt;
    const std::string folder = withSlash(missionsFolder);
    const std::string base = hogBaseName(hog.fileName());
    InstallResult result;
    try {
        makeFolders(folder);
        const std::vector<std::string> existing = installedFiles(folder, base);
        if (const std::string conflict = installConflict(folder, fileNamePart(hog.fileName()), source->info.longName);
            !conflict.empty() && !force) {
            fb.error(userText("install.conflict.refused", "%1; nothing was installed. Use --force to replace it.").arg(conflict));
            return std::nullopt;
        }
        result.replaced = !existing.empty();
        // Made beside the targets, so that each takes its place in one rename.
        // The engine looks into the missions folder's sub-folders: one a killed install left
        // would hold a stray copy for good.
        TempFolder stage(folder, ".tarkun-install.", true);
        stage.addFile(fileNamePart(hog.fileName()));
        stage.addFile(source->missionFileName);
        const std::optional<StagedMission> staged = stageMission(hog, *source, stage.path(), true, fb);
        if (!staged)
            return std::nullopt;
        // Made owner-only while staged; installed as any new file of the user's.
        ::chmod(staged->missionPath.c_str(), newFileMode());
        ::chmod(staged->archivePath.c_str(), newFileMode());
        result.archivePath = folder + fileNamePart(hog.fileName());
        result.missionPath = folder + source->missionFileName;
        // Another letter case of the same names would be a second copy to the engine.
        for (const std::string& f : existing)
            if (f != result.archivePath && f != result.missionPath)
                removeFile(f);
        for (const auto& [from, to] : {std::pair{staged->archivePath, result.archivePath},
                                       std::pair{staged->missionPath, result.missionPath}})
            if (::rename(from.c_str(), to.c_str()) != 0) {
                const int err = errno;
                throw FileError(userText("file.rename.failed", "Cannot rename file %1 to %2.\n%3").arg(from, to, std::strerror(err)), err);
            }
        syncFolder(folder);
    } catch (const FileError& e) {
        fb.error(e.what());
        return std::nullopt;
    }
    return result;
}

std::optional<std::vector<std::string>> uninstallMission(const std::string& archiveName,
                                                         const std::string& missionsFolder, Feedback& feedback)
{
    const std::string folder = withSlash(missionsFolder);
    const std::string base = hogBaseName(archiveName);
    const std::vector<std::string> files = installedFiles(folder, base);
    if (files.empty()) {
        feedback.error(userText("install.notInstalled", "No mission named %1 is installed in %2.").arg(base, folder));
        return std::nullopt;
    }
    std::vector<std::string> removed;
    for (const std::string& f : files) {
        if (::unlink(f.c_str()) != 0) {
            const int err = errno;
            feedback.error(userText("file.remove.failed", "Cannot remove %1.\n%2").arg(f, std::strerror(err)));
            return std::nullopt;
        }
        removed.push_back(f);
    }
    syncFolder(folder);
    return removed;
}

} // namespace tarkun
