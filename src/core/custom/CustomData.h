#pragma once
// The custom data a Descent II mission brings, read as the current engines read it: texture
// replacements (.pog), robot replacements (.hxm), the robots of an xname or zname mission's own
// HAM file, and Descent I's .pg1, .dtx and .hx1 (song lists: music/SongList.h). Each reader takes the file's bytes and
// never fails: a count or an offset the bytes cannot hold ends the reading with a damage text
// naming what and where; what was read before it is kept.

#include <cstdint>
#include <string>
#include <vector>

namespace tarkun {

// The base game's tables the replacements index into (Descent II).
struct GameTables {
    unsigned robots = 66;
    unsigned joints = 1145;
    unsigned models = 166;
    unsigned bitmaps = 2620;     // texture slots
    unsigned objBitmaps = 610;   // object bitmap slots
    unsigned objBitmapPtrs = 610;
};

// ---- texture replacements --------------------------------------------------------

struct PogTexture {
    uint16_t index = 0;  // the game texture replaced
    std::string name;    // up to 8 characters, as stored
    int width = 0, height = 0;
    uint8_t flags = 0;   // 0x08: run-length compressed
    uint32_t offset = 0; // into the data after the headers
    uint32_t size = 0;   // bytes of picture data, 0 when not known
};

struct PogFile {
    std::string signature;   // the first four bytes
    int32_t version = 0;
    bool accepted = false;   // "DPOG" version 1: anything else the engine ignores without a word
    std::vector<PogTexture> textures;
    size_t dataStart = 0;            // where the pictures' data begins (texture offsets count from it)
    std::vector<std::string> faults; // per texture: an index or data range the engine cannot use
    std::string damage;              // empty when whole
};

PogFile readPog(const std::string& bytes, const GameTables& tables = {});

// A texture's colour indexes, width x height, top row first, as the engine unpacks it (run-length
// lines when compressed); false with the reason when its data does not hold the picture.
bool pogTexturePixels(const std::string& bytes, const PogFile& pog, const PogTexture& texture,
                      std::vector<uint8_t>& pixels, std::string& error);

// ---- robot replacements and a mission's own robots -------------------------------

struct RobotModel {
    uint32_t index = 0;
    uint32_t dataSize = 0;
};

struct RobotData {
    std::string signature;
    int32_t version = 0;
    bool accepted = false;        // the signature (and version) the engine wants
    uint32_t weapons = 0;         // a HAM file only
    std::vector<uint32_t> robots; // robot numbers (a HAM file: the new ones, counted from the base)
    std::vector<uint32_t> joints;
    std::vector<RobotModel> models;
    std::vector<int32_t> objBitmaps;
    std::vector<uint32_t> objBitmapPtrs;
    std::vector<std::string> fatal; // what makes the engine stop with an error
    std::string damage;
};

// A level's .hxm: replaces robots, joints, models and object bitmaps of the game's tables.
RobotData readHxm(const std::string& bytes, const GameTables& tables = {});

// An xname or zname mission's HAM file: robots added after the game's own. A zname one starts
// with "XHAM" and a version; an xname one goes straight to its counts.
RobotData readMissionHam(const std::string& bytes, bool withSignature);

// The tables once a mission's HAM file has added to them.
GameTables extendedTables(const RobotData& ham);

// ---- Descent I custom data -------------------------------------------------------

// The Descent I tables custom data indexes into.
struct D1Tables {
    unsigned bitmaps = 1800; // bitmap slots
    unsigned sounds = 250;
    unsigned robots = 30;
    unsigned joints = 600;
    unsigned models = 85;
    unsigned objBitmaps = 210;
};

// A level's .pg1 or .dtx: a POG (DPOG version 1, textures by bitmap number), or a PIG file of
// textures and sounds that replace the game's of the same name (both loaded alike).
struct D1TextureFile {
    enum class Kind { Ignored, Pog, Pig, Ppig };
    Kind kind = Kind::Ignored;
    std::string signature;           // the first four bytes, shown readably
    std::string ignored;             // why the engine loads none of it, without a word
    std::string fatal;               // where the engine stops the game with a read error
    unsigned bitmaps = 0, sounds = 0;
    std::vector<std::string> indexFaults; // a bitmap number outside the game's table
    std::vector<std::string> dataFaults;  // a picture or sound running past the end of the file
};

D1TextureFile readD1Textures(const std::string& bytes, const D1Tables& tables = {});

// A level's .hx1: robots, joints, models and object bitmaps; what is out of the game's tables
// is skipped, a wrong signature or version leaves the whole file unread.
struct D1RobotFile {
    std::string signature;
    int32_t version = 0;
    std::string ignored;               // why the engine loads none of it, without a word
    std::string fatal;                 // where the engine stops the game with a read error
    std::string cut;                   // model data cut short: the engine stops reading there
    std::vector<uint32_t> robots, joints, models, objBitmaps; // replaced, in file order
    std::vector<std::string> skipped;  // replacements out of the game's tables
};

D1RobotFile readHx1(const std::string& bytes, const D1Tables& tables = {});

} // namespace tarkun
