#include "gamedata/GameData.h"
#include "common/UserText.h"

#include "common/Feedback.h"
#include "common/File.h"
#include "hog/HogArchive.h"
#include "hog/NameHelpers.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tarkun {

namespace {

namespace fs = std::filesystem;

// Collects what the archive reader would tell the user; the game data reports it itself.
class QuietFeedback : public SilentFeedback {
public:
    void message(const std::string& text) override { last = text; }
    void error(const std::string& text) override { last = text; }
    void warning(const std::string& text) override { last = text; }
    std::string last;
};

std::string withHome(const std::string& path, const std::string& home)
{
    if (!path.empty() && path[0] == '~')
        return home + "/" + (path.size() > 1 && path[1] == '/' ? path.substr(2) : path.substr(1));
    return path;
}

// The file of that name in folder, letter case aside (the games' world ignores it).
std::optional<std::string> fileNoCase(const std::string& folder, const char* name)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return std::nullopt;
    const fs::path exact = fs::path(folder) / name;
    if (fs::is_regular_file(exact, ec))
        return exact.string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (sameName(it->path().filename().string(), name) && it->is_regular_file(ec))
            return it->path().string();
    return std::nullopt;
}

const char* const Descent1Archives[] = {"descent.hog"};
const char* const Descent2Archives[] = {"descent2.hog", "d2demo.hog"};

std::optional<std::string> mainArchiveIn(GameNumber game, const std::string& folder)
{
    if (game == GameNumber::Descent1)
        return fileNoCase(folder, Descent1Archives[0]);
    for (const char* name : Descent2Archives)
        if (std::optional<std::string> path = fileNoCase(folder, name))
            return path;
    return std::nullopt;
}

} // namespace

GameDataSearch GameDataSearch::fromEnvironment(const std::vector<std::string>& folders)
{
    GameDataSearch search;
    search.named = folders;
    if (const char* list = std::getenv("TARKUN_GAME_DATA")) {
        const std::string text = list;
        for (size_t from = 0; from <= text.size();) {
            const size_t colon = std::min(text.find(':', from), text.size());
            if (colon > from)
                search.named.push_back(text.substr(from, colon - from));
            from = colon + 1;
        }
    }
    const char* home = std::getenv("HOME");
    search.home = home ? home : "";
    const char* d1 = std::getenv("D1X_REBIRTH_HOME");
    const char* d2 = std::getenv("D2X_REBIRTH_HOME");
    search.descent1Home = d1 ? d1 : "";
    search.descent2Home = d2 ? d2 : "";
    return search;
}

GameDataSearch gameDataSearch(const std::vector<std::string>& commandLine, const std::vector<std::string>& settings)
{
    GameDataSearch search = GameDataSearch::fromEnvironment(commandLine);
    for (const std::string& folder : settings)
        if (!folder.empty())
            search.named.push_back(folder);
    return search;
}

std::optional<std::string> iniHogDir(const std::string& iniText, const std::string& base)
{
    std::optional<std::string> dir;
    std::vector<std::string> lines;
    for (size_t from = 0; from < iniText.size();) {
        size_t end = iniText.find('\n', from);
        if (end == std::string::npos)
            end = iniText.size();
        std::string line = iniText.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    for (const std::string& line : lines) {
        // Words split at blanks and tabs; a word starting with ";" ends the line.
        std::vector<std::string> words;
        size_t p = 0;
        while (p < line.size()) {
            while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
                ++p;
            size_t end = p;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            if (end > p) {
                if (line[p] == ';')
                    break;
                words.push_back(line.substr(p, end - p));
            }
            p = end;
        }
        for (size_t i = 0; i + 1 < words.size(); ++i)
            if (sameName(words[i], "-hogdir"))
                dir = words[i + 1];
    }
    if (dir && !dir->empty() && (*dir)[0] != '/' && (*dir)[0] != '~')
        dir = (fs::path(base) / *dir).string();
    return dir;
}

std::vector<std::string> engineFolders(GameNumber game, const GameDataSearch& search)
{
    const bool one = game == GameNumber::Descent1;
    std::string user = one ? search.descent1Home : search.descent2Home;
    if (user.empty())
        user = one ? "~/.d1x-rebirth" : "~/.d2x-rebirth";
    user = withHome(user, search.home);
    std::vector<std::string> folders = {user};
    const char* program = one ? "d1x-rebirth" : "d2x-rebirth";
    std::optional<std::string> hogdir;
    if (std::optional<std::string> ini = fileNoCase(user, one ? "d1x.ini" : "d2x.ini")) {
        try {
            hogdir = iniHogDir(readWholeFile(*ini), user);
        } catch (const FileError&) {
        }
    }
    if (hogdir)
        folders.push_back(withHome(*hogdir, search.home));
    else
        for (const std::string& shared : search.sharedFolders)
            folders.push_back(shared + "/" + program);
    // The engine also looks in a "data" folder beside what it has mounted.
    folders.push_back(user + "/data");
    return folders;
}

GameData GameData::find(const GameDataSearch& search)
{
    GameData data;
    for (GameNumber number : {GameNumber::Descent1, GameNumber::Descent2}) {
        Game& g = number == GameNumber::Descent1 ? data.descent1_ : data.descent2_;
        std::vector<std::string> folders = search.named;
        if (search.enginePlaces)
            for (const std::string& f : engineFolders(number, search))
                folders.push_back(f);
        for (const std::string& folder : folders) {
            g.lookedIn.push_back(folder);
            const std::optional<std::string> path = mainArchiveIn(number, folder);
            if (!path)
                continue;
            QuietFeedback feedback;
            HogArchive hog(feedback);
            hog.allowReadOnly(true);
            hog.setFile(*path);
            bool read = false;
            try {
                read = hog.analyse();
            } catch (const FileError& e) {
                feedback.last = e.what();
            }
            if (!read) {
                g.problem = *path + ": " + (feedback.last.empty() ? userText("gamedata.notHog", "not a HOG archive").arg() : feedback.last);
                continue;
            }
            g.archive = *path;
            for (int i = 1; i <= hog.entryCount(); ++i) {
                const HogEntry& e = hog.entry(i);
                g.entries.push_back({e.name, e.offset, e.size});
            }
            break;
        }
    }
    return data;
}

bool GameData::has(GameNumber number) const
{
    return !game(number).archive.empty();
}

std::string GameData::archivePath(GameNumber number) const
{
    return game(number).archive;
}

const GameData::Entry* GameData::entry(GameNumber number, const std::string& name) const
{
    for (const Entry& e : game(number).entries)
        if (sameName(e.name, name))
            return &e;
    return nullptr;
}

bool GameData::contains(GameNumber number, const std::string& name) const
{
    return entry(number, name) != nullptr;
}

bool GameData::contains(const std::string& name) const
{
    return contains(GameNumber::Descent2, name) || contains(GameNumber::Descent1, name);
}

std::optional<std::string> GameData::read(const std::string& name, std::optional<GameNumber> number) const
{
    std::vector<GameNumber> order = number ? std::vector<GameNumber>{*number}
                                           : std::vector<GameNumber>{GameNumber::Descent2, GameNumber::Descent1};
    for (GameNumber n : order) {
        const Entry* e = entry(n, name);
        if (!e || e->size < 0)
            continue;
        try {
            File file(game(n).archive, File::Mode::Read);
            std::string bytes(static_cast<size_t>(e->size), '\0');
            if (file.readAt(e->offset, bytes.data(), bytes.size()) == bytes.size())
                return bytes;
        } catch (const FileError&) {
        }
    }
    return std::nullopt;
}

std::vector<std::string> GameData::describe() const
{
    std::vector<std::string> lines;
    for (GameNumber n : {GameNumber::Descent1, GameNumber::Descent2}) {
        const Game& g = game(n);
        const std::string title = n == GameNumber::Descent1 ? "Descent I" : "Descent II";
        if (!g.archive.empty()) {
            lines.push_back(userText("gamedata.found", "%1 data: %2 (%3 files)").arg(title, g.archive, g.entries.size()));
            continue;
        }
        std::string where;
        for (const std::string& f : g.lookedIn)
            where += (where.empty() ? "" : ", ") + f;
        std::string line = where.empty() ? userText("gamedata.notFoundNowhere", "%1 data: not found (looked in no folder)").arg(title)
                                         : userText("gamedata.notFound", "%1 data: not found (looked in %2)").arg(title, where);
        lines.push_back(line + (g.problem.empty() ? "" : "; " + g.problem));
    }
    return lines;
}

std::string gameDataPresence(const GameData* data, const std::string& name)
{
    if (!data || !data->any())
        return userText("gamedata.presence.unknown", "the game's data was not found, so whether the game has it is not known");
    return data->contains(name) ? userText("gamedata.presence.present", "present in the game's own data")
                                : userText("gamedata.presence.absent", "not in your game's data");
}

} // namespace tarkun
