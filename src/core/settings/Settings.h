#pragma once
// The settings record and its INI file "TARKUN.INI", section "General". Other sections,
// keys and comments of the file are kept as they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarkun {

struct Settings {
    std::string last1, last2, last3, last4; // recent archives, most recent first
    std::string lastDir;                    // folder of the last archive, with final "/"
    uint8_t eyeCandy = 0;
    bool loaded = false;
    int32_t displayFormat = 0;              // 1 large icons .. 4 details
    uint8_t txbTools = 0;
    uint8_t txbNav = 0;
    uint8_t txbObjects = 0;
    std::string mainFormPos;
    std::string txbEdFormPos;
    // The file list's Name and Size column widths ("140 60") and sort ("column order", column -1 for
    // the archive's own order); empty until the user changes them.
    std::string listColumns;
    std::string listSort;
    // The folders of the player's installed Descent I and Descent II data ("Descent1Data",
    // "Descent2Data"); empty: found where the engines look.
    std::string descent1Data, descent2Data;
    // The game engines Play in game runs, for Descent I and Descent II ("" until chosen;
    // written only once set).
    std::string engine1, engine2;

    // Where the file lives; defaultSettingsPath() unless a caller (a test) sets another.
    std::string filePath;

    std::string& last(int n); // 1..4
    const std::string& last(int n) const;

    // Reads every field from the file (defaults for missing keys) and sets Loaded.
    void loadSettings();
    // Writes every field but Loaded; throws FileError "Unable to write to <file>" on failure.
    void saveSettings();
    // Enters path at the head of the recent list unless already present; then saves, unless
    // save is false (the caller saves later).
    void addToRecentFiles(const std::string& path, bool save = true);
};

// "~/.config/tarkun/TARKUN.INI" (XDG_CONFIG_HOME respected).
std::string defaultSettingsPath();

std::string formatPosition(int left, int top, int width, int height);
// Left, top, width, height; nothing when the text does not begin with "DIM".
std::optional<std::array<int, 4>> parsePosition(const std::string& text);

} // namespace tarkun
