#pragma once
// Fixtures of the CLI tests: an archive in a folder of its own with tarkun-cli run on it, and
// the PNG files the program writes read back (the test links libpng through the cli library).

#include "picture/Picture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <string>
#include <vector>

namespace tarkun::test {

// The built program.
inline const std::string CliPath = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";

// A test's archive: hog, "m.hog" in dir unless a test names another before writing it.
struct ArchiveTest : ::testing::Test {
    TempDir dir;
    std::string hog = dir.file("m.hog");

    // Replaces the archive with one holding entries.
    void writeArchive(const std::vector<EntrySpec>& entries) const { writeFile(hog, hogBytes(entries)); }
    // tarkun-cli COMMAND ARCHIVE ARGS...: args starts with the command's word.
    RunResult runOnArchive(std::vector<std::string> args) const
    {
        args.insert(args.begin() + (args.empty() ? 0 : 1), hog);
        args.insert(args.begin(), CliPath);
        return runProgram(args);
    }
};

// A PNG file's pixels as RGBA; nullopt when libpng cannot read it.
inline std::optional<RgbaImage> readPngFile(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        return std::nullopt;
    return image;
}

} // namespace tarkun::test
