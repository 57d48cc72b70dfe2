#pragma once
// The player's installed game data: the main archives of Descent I (descent.hog) and
// Descent II (descent2.hog, or the demo's d2demo.hog), found where the engines look or where
// the user says, and read only. It answers what the game itself has: a picture, a song, a
// font, any file by name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

enum class GameNumber { Descent1 = 1, Descent2 = 2 };

// Where to look.
struct GameDataSearch {
    // Folders the user named (the setting, --game-data, TARKUN_GAME_DATA), first first; each
    // counts for the game whose main archive it holds.
    std::vector<std::string> named;
    // Also the engines' own places (their user folders, the folder their ini's -hogdir names,
    // the shared data folders of Linux packages), after the named ones.
    bool enginePlaces = true;
    std::string home;                // $HOME
    std::string descent1Home;        // $D1X_REBIRTH_HOME; empty: ~/.d1x-rebirth
    std::string descent2Home;        // $D2X_REBIRTH_HOME; empty: ~/.d2x-rebirth
    std::vector<std::string> sharedFolders = {"/usr/share/games", "/usr/local/share/games"};
    // Filled from the process's environment (HOME, D1X_REBIRTH_HOME, D2X_REBIRTH_HOME and the
    // ":"-separated folders of TARKUN_GAME_DATA) after the folders given.
    static GameDataSearch fromEnvironment(const std::vector<std::string>& folders);
};

// The search the programs make: the folders given on the command line, then those of
// TARKUN_GAME_DATA, then the settings' folders, then the engines' places.
GameDataSearch gameDataSearch(const std::vector<std::string>& commandLine, const std::vector<std::string>& settings);

// The folders an engine looks in for its main archive, in its order: its user folder, the
// folder its ini's "-hogdir" names, else the shared data folder of its Linux package.
std::vector<std::string> engineFolders(GameNumber game, const GameDataSearch& search);
// The folder a "-hogdir DIR" line of an engine's ini names (the last one), relative names
// taken from base; nothing when there is none.
std::optional<std::string> iniHogDir(const std::string& iniText, const std::string& base);

class GameData {
public:
    // Looks for each game's main archive and reads its directory. Nothing is written.
    static GameData find(const GameDataSearch& search);

    bool has(GameNumber game) const;
    bool any() const { return has(GameNumber::Descent1) || has(GameNumber::Descent2); }
    // The main archive used, or empty.
    std::string archivePath(GameNumber game) const;
    // Whether the game's own data holds a file of that name (letter case aside).
    bool contains(GameNumber game, const std::string& name) const;
    // In either game's data.
    bool contains(const std::string& name) const;
    // The file's bytes from the game's data: the game given, else Descent II's, then Descent I's.
    std::optional<std::string> read(const std::string& name, std::optional<GameNumber> game = {}) const;
    // One line a game: the archive used and its files, or where it was looked for.
    std::vector<std::string> describe() const;

private:
    struct Entry {
        std::string name;
        int64_t offset = 0;
        int32_t size = 0;
    };
    struct Game {
        std::string archive;
        std::vector<Entry> entries;
        std::vector<std::string> lookedIn;
        std::string problem; // an archive found but not readable
    };
    const Game& game(GameNumber game) const { return game == GameNumber::Descent1 ? descent1_ : descent2_; }
    const Entry* entry(GameNumber game, const std::string& name) const;
    Game descent1_, descent2_;
};

// What a mission's file is to the game's data, in the words the program shows:
// "present in the game's own data", "not in your game's data", or, without game data,
// that it cannot be known.
std::string gameDataPresence(const GameData* data, const std::string& name);

} // namespace tarkun
