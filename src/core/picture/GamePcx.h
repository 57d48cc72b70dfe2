#pragma once
// Which PCX pictures the games can show. Current engines read a picture with SDL_image's PCX
// reader (any version, compressed or not: 1 bit in 1 to 4 planes, 8 bits in 1 plane, 8 bits in
// 3 planes) and keep it only when it is 8-bit with a 256-colour palette and at most
// 3840 x 2400 pixels. The original games take only compressed 8-bit one-plane pictures of
// PCX version 5. Where a game refuses a briefing background it shows a blank frame (current
// engines) or stops (the original games).

#include <optional>
#include <string>

namespace tarkun {

// Nothing when the game shows the picture; else why it does not, as a clause ("true colour,
// 24 bits a pixel").
std::optional<std::string> gamePcxRefusal(const std::string& bytes, bool originalGames);

} // namespace tarkun
