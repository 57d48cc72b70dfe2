#include "release/MissionStage.h"

#include "common/UserText.h"
#include "hog/NameHelpers.h"
#include "mission/MissionFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {

std::optional<MissionSource> readMissionSource(HogArchive& hog)
{
    Feedback& fb = hog.feedback();
    std::optional<MissionFileLocation> found = findMissionFile(hog);
    if (!found) {
        fb.error(userText("release.noMissionFile", "No mission file was found for %1: neither beside the archive nor inside it. The Mission Wizard writes one.").arg(hog.fileName()));
        return std::nullopt;
    }
    MissionSource source;
    source.inside = found->temporary;
    source.missionOrigin = found->temporary ? found->entryName : found->path;
    try {
        source.missionBytes = readWholeFile(found->path);
    } catch (const FileError& e) {
        if (found->temporary)
            removeFile(found->path);
        fb.error(e.what());
        return std::nullopt;
    }
    resetMissionInfo(source.info);
    readMissionFile(found->path, found->version, source.info, fb);
    if (found->temporary)
        removeFile(found->path);
    // The engine opens the archive named as the mission file with ".hog" for its extension
    // (letter case ignored), so the pair keeps the archive's base name.
    const std::string archiveName = fileNamePart(hog.fileName());
    const bool upper = archiveName.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    const bool d1 = found->version == DescentVersion::Descent1;
    source.missionFileName = hogBaseName(hog.fileName()) + (d1 ? (upper ? ".MSN" : ".msn") : (upper ? ".MN2" : ".mn2"));
    return source;
}

int gameOfMission(const MissionInfo& info)
{
    return info.version == DescentVersion::Descent1 ? 1 : 2;
}

void copyArchiveLocked(const std::string& archive, const std::string& target)
{
    File in = openLocked(archive, File::Mode::Read, false);
    File out(target, File::Mode::CreateExclusive);
    const int64_t size = in.size();
    in.seek(0);
    out.copyFrom(in, size);
    out.sync();
}

namespace {

// Removes the folders in folder (ending in "/") named prefix, a process id, "." and more, whose
// process is gone.
void removeAbandonedFolders(const std::string& folder, const std::string& prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> abandoned;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t dot = name.find('.', prefix.size());
        const std::string pid = name.substr(prefix.size(), dot == std::string::npos ? 0 : dot - prefix.size());
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH)
            abandoned.push_back(folder + name);
    }
    ::closedir(dir);
    for (const std::string& path : abandoned) {
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored)))
            std::filesystem::remove_all(path, ignored);
    }
}

} // namespace

TempFolder::TempFolder(const std::string& base, const std::string& prefix, bool clearAbandoned)
{
    std::string pattern = (base.empty() ? std::string("/tmp") : base);
    if (pattern.back() != '/')
        pattern += '/';
    if (clearAbandoned) {
        removeAbandonedFolders(pattern, prefix);
        pattern += prefix + std::to_string(::getpid()) + ".XXXXXX";
    } else {
        pattern += prefix + "XXXXXX";
    }
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        const int err = errno;
        throw FileError(userText("file.tempFolder.failed", "Cannot create a temporary folder in %1.\n%2").arg(base, std::strerror(err)), err);
    }
    path_ = buffer.data();
}

TempFolder::~TempFolder()
{
    remove();
}

std::string TempFolder::addFolder(const std::string& name)
{
    const std::string folder = path_ + "/" + name;
    if (::mkdir(folder.c_str(), 0700) != 0) {
        const int err = errno;
        throw FileError(userText("file.folder.failed", "Cannot create the folder %1.\n%2").arg(folder, std::strerror(err)), err);
    }
    folders_.push_back(folder);
    return folder;
}

std::string TempFolder::addFile(const std::string& relativePath)
{
    files_.push_back(path_ + "/" + relativePath);
    return files_.back();
}

bool TempFolder::remove()
{
    if (removed_)
        return true;
    removed_ = true;
    bool whole = true;
    for (const std::string& f : files_)
        if (::unlink(f.c_str()) != 0 && errno != ENOENT)
            whole = false;
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
        if (::rmdir(it->c_str()) != 0 && errno != ENOENT)
            whole = false;
    if (::rmdir(path_.c_str()) != 0 && errno != ENOENT)
        whole = false;
    return whole;
}

std::optional<StagedMission> stageMission(HogArchive& hog, const MissionSource& source, const std::string& folder,
                                          bool reWrite, Feedback& feedback)
{
    StagedMission staged;
    staged.archivePath = folder + "/" + fileNamePart(hog.fileName());
    staged.missionPath = folder + "/" + source.missionFileName;
    try {
        copyArchiveLocked(hog.fileName(), staged.archivePath);
        if (reWrite) {
            // The project's re-write, on our copy: the user's archive is only read.
            HogArchive copy(feedback);
            copy.setFile(staged.archivePath);
            if (!copy.analyse() || !copy.reWriteHog(SortKey::None, SortOrder::Ascending)) {
                removeFile(staged.archivePath);
                return std::nullopt;
            }
        }
        File out(staged.missionPath, File::Mode::CreateExclusive);
        out.write(source.missionBytes);
        out.sync();
    } catch (const FileError& e) {
        feedback.error(e.what());
        return std::nullopt;
    }
    return staged;
}

std::optional<PlayFolder> stagePlay(HogArchive& hog, const MissionSource& source, const std::string& tempBase,
                                    Feedback& feedback)
{
    PlayFolder play;
    try {
        play.temp = std::make_unique<TempFolder>(tempBase, "tarkun-play.");
        const std::string& path = play.temp->path();
        const std::string sub = "missions/tarkun-" + path.substr(path.rfind('.') + 1);
        play.missionsFolder = play.temp->addFolder("missions") + "/";
        play.missionFolder = play.temp->addFolder(sub) + "/";
        play.temp->addFile(sub + "/" + fileNamePart(hog.fileName()));
        play.temp->addFile(sub + "/" + source.missionFileName);
    } catch (const FileError& e) {
        feedback.error(e.what());
        return std::nullopt;
    }
    std::optional<StagedMission> staged = stageMission(hog, source, play.missionFolder.substr(0, play.missionFolder.size() - 1),
                                                       false, feedback);
    if (!staged)
        return std::nullopt;
    play.staged = *staged;
    return play;
}

} // namespace tarkun
