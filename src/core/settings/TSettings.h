#pragma once
// The settings record and its INI file "TARKUN.INI", section "General". Other sections,
// keys and comments of the file are kept as they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarkun {

struct TSettings {
    std::string Last1, Last2, Last3, Last4; // recent archives, most recent first
    std::string LastDir;                    // folder of the last archive, with final "/"
    uint8_t EyeCandy = 0;
    bool Loaded = false;
    int32_t DisplayFormat = 0;              // 1 large icons .. 4 details
    uint8_t TXBTools = 0;
    uint8_t TXBNav = 0;
    uint8_t TXBObjects = 0;
    std::string MainFormPos;
    std::string TXBEdFormPos;

    // Where the file lives; DefaultSettingsPath() unless a caller (a test) sets another.
    std::string FilePath;

    std::string& Last(int n); // 1..4
    const std::string& Last(int n) const;

    // Reads every field from the file (defaults for missing keys) and sets Loaded.
    void LoadSettings();
    // Writes every field but Loaded; throws TFileError "Unable to write to <file>" on failure.
    void SaveSettings();
    // Enters path at the head of the recent list unless already present; then saves.
    void AddToRecentFiles(const std::string& path);
};

// "~/.config/tarkun/TARKUN.INI" (XDG_CONFIG_HOME respected).
std::string DefaultSettingsPath();

std::string FormatPosition(int left, int top, int width, int height);
// Left, top, width, height; nothing when the text does not begin with "DIM".
std::optional<std::array<int, 4>> ParsePosition(const std::string& text);

} // namespace tarkun
