#include "picture/GamePcx.h"

#include "picture/PcxPicture.h"

#include <cctype>
#include <cstdint>

namespace tarkun {

namespace {

constexpr size_t HeaderSize = 128;

int signed16(const std::string& b, size_t at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8));
}

std::string decimal(int n)
{
    return std::to_string(n);
}

} // namespace

std::optional<std::string> gamePcxRefusal(const std::string& bytes, bool originalGames)
{
    if (bytes.size() < HeaderSize)
        return "the file is shorter than a PCX header (" + std::to_string(bytes.size()) + " of 128 bytes)";
    const int version = static_cast<uint8_t>(bytes[1]);
    const int encoding = static_cast<uint8_t>(bytes[2]);
    const int bits = static_cast<uint8_t>(bytes[3]);
    const int planes = static_cast<uint8_t>(bytes[65]);
    const int width = signed16(bytes, 8) - signed16(bytes, 4) + 1;
    const int height = signed16(bytes, 10) - signed16(bytes, 6) + 1;
    const std::string kind = bits == 8 && planes == 3   ? "true colour (24 bits a pixel)"
                             : bits == 8 && planes == 4 ? "true colour with alpha (32 bits a pixel)"
                             : bits * planes < 8        ? decimal(1 << (bits * planes)) + " colours (" + decimal(bits) +
                                                       " bit" + (bits == 1 ? "" : "s") + " in " + decimal(planes) +
                                                       (planes == 1 ? " plane)" : " planes)")
                                                        : decimal(bits) + " bits in " + decimal(planes) + " planes";
    if (originalGames) {
        if (bytes[0] != 10)
            return std::string("it does not start with the PCX mark (byte 10)");
        if (bits != 8 || planes != 1)
            return kind + ", where the original games take only 256 colours (8 bits in one plane)";
        if (encoding != 1)
            return std::string("it is uncompressed, where the original games take only run-length compressed pictures");
        if (version != 5)
            return "it is PCX version " + decimal(version) + ", where the original games take only version 5";
    } else {
        const bool readable = (bits == 1 && planes >= 1 && planes <= 4) || (bits == 8 && (planes == 1 || planes == 3));
        if (!readable)
            return kind + ", a PCX kind the game's reader does not take";
        if (bits != 8 || planes != 1)
            return kind + ", where the game takes only 256 colours (8 bits in one plane)";
        if (width < 1 || height < 1)
            return "its header gives a size of " + decimal(width) + " x " + decimal(height) + " pixels";
        if (width > 3840 || height > 2400)
            return "it is " + decimal(width) + " x " + decimal(height) + " pixels, more than the game's 3840 x 2400";
    }
    // The picture data itself, as far as the header lets it be read (our reader wants the
    // PCX mark, which current engines do not look at).
    if (bytes[0] == 10) {
        std::string probe = bytes;
        probe[2] = static_cast<char>(encoding == 0 ? 0 : 1); // any compression byte but 0 is run-length to the game
        PictureResult decoded = readPcx(probe);
        if (!decoded && decoded.error.find("palette") != std::string::npos) {
            // The game takes the palette from wherever it finds it; what counts is the picture data.
            probe += '\x0c' + std::string(768, '\0');
            decoded = readPcx(probe);
        }
        if (!decoded && decoded.error.find("palette") == std::string::npos) {
            std::string why = decoded.error;
            while (!why.empty() && why.back() == '.')
                why.pop_back();
            if (!why.empty())
                why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
            return why;
        }
    }
    return std::nullopt;
}

} // namespace tarkun
